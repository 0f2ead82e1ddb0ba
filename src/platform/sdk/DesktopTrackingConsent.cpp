/*
 * Turns the configured answer into a status name and hands it to the caller before the request
 * returns.
 */
#include "platform/sdk/DesktopTrackingConsent.h"

#include <cctype>

namespace af {

DesktopTrackingConsent::DesktopTrackingConsent(std::string answer) : answer_(std::move(answer)) {}

std::string DesktopTrackingConsent::StatusNameOf(const std::string& answer) {
  std::string name;
  // The cast keeps a negative char from reaching std::toupper, where it would be undefined
  // behaviour.
  for (char c : answer) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "RESTRICTED" || name == "NOT_DETERMINED") return "OTHER";
  return name;
}

void DesktopTrackingConsent::RequestAuthorization(
    std::function<void(const std::string& statusName)> onAnswer) {
  if (onAnswer) onAnswer(StatusNameOf(answer_));
}

}  // namespace af
