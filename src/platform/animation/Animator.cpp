#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace af {

namespace {

const std::string kNoState;

// How far into its clip a state stands: looping states wrap, others hold their last pose.
float ClipTime(const Animator::State& state, float normalized) {
  if (state.Length <= 0.f) return 1.f;
  if (!state.Loop) return std::clamp(normalized, 0.f, 1.f);
  const float wrapped = normalized - std::floor(normalized);
  return wrapped;
}

}  // namespace

Animator::LayerData& Animator::EnsureLayer(int layer) {
  layer = std::max(layer, 0);
  if (static_cast<int>(layers_.size()) <= layer) layers_.resize(static_cast<size_t>(layer) + 1);
  return layers_[static_cast<size_t>(layer)];
}

const Animator::LayerData* Animator::FindLayer(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  return &layers_[static_cast<size_t>(layer)];
}

int Animator::FindState(const LayerData& data, std::string_view name) {
  for (size_t i = 0; i < data.states.size(); ++i)
    if (data.states[i].Name == name) return static_cast<int>(i);
  return -1;
}

void Animator::AddState(State state) {
  LayerData& data = EnsureLayer(state.Layer);
  const int existing = FindState(data, state.Name);
  if (existing >= 0) {
    data.states[static_cast<size_t>(existing)] = std::move(state);
    return;
  }
  data.states.push_back(std::move(state));
  if (data.defaultState < 0) data.defaultState = 0;
  // A controller enabled before its states were given (the usual order when a component is added
  // and then filled) starts its default state as soon as the layer has one.
  if (enabled_ && data.current < 0) EnterState(data, data.defaultState, 0.f, true);
}

bool Animator::HasState(std::string_view name, int layer) const {
  const LayerData* data = FindLayer(layer);
  return data && FindState(*data, name) >= 0;
}

void Animator::SetDefaultState(std::string_view name, int layer) {
  LayerData& data = EnsureLayer(layer);
  const int index = FindState(data, name);
  if (index < 0) {
    Log::Warn("Animator: no state '" + std::string(name) + "' on layer " + std::to_string(layer));
    return;
  }
  data.defaultState = index;
  // Still standing at the start of the old default (nothing was played yet): the new default
  // takes its place, as if it had been the default from the start.
  if (enabled_ && data.enteredByDefault && data.elapsed == 0.0 && data.current != index)
    EnterState(data, index, 0.f, true);
}

void Animator::Play(std::string_view name, int layer, float normalizedTime) {
  LayerData* data =
      layer >= 0 && layer < static_cast<int>(layers_.size()) ? &layers_[static_cast<size_t>(layer)] : nullptr;
  const int index = data ? FindState(*data, name) : -1;
  if (index < 0) {
    Log::Warn("Animator on '" + GetGameObject().Name() + "': no state '" + std::string(name) + "' on layer " +
              std::to_string(layer));
    return;
  }
  EnterState(*data, index, normalizedTime, false);
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureLayer(layer).weight = std::clamp(weight, 0.f, 1.f);
}

float Animator::LayerWeight(int layer) const {
  const LayerData* data = FindLayer(layer);
  return data ? data->weight : 1.f;
}

const std::string& Animator::CurrentStateName(int layer) const {
  const LayerData* data = FindLayer(layer);
  if (!data || data->current < 0) return kNoState;
  return data->states[static_cast<size_t>(data->current)].Name;
}

float Animator::NormalizedTime(int layer) const {
  const LayerData* data = FindLayer(layer);
  if (!data || data->current < 0) return 0.f;
  return Normalized(*data);
}

int Animator::StateSerial(int layer) const {
  const LayerData* data = FindLayer(layer);
  return data ? data->serial : 0;
}

float Animator::Normalized(const LayerData& data) {
  const State& state = data.states[static_cast<size_t>(data.current)];
  // A state without length has ended the moment it starts.
  if (state.Length <= 0.f) return std::max(1.f, static_cast<float>(data.elapsed));
  return static_cast<float>(data.elapsed / state.Length);
}

void Animator::EnterState(LayerData& data, int index, float normalizedTime, bool byDefault) {
  const State& state = data.states[static_cast<size_t>(index)];
  data.current = index;
  data.elapsed = state.Length > 0.f ? static_cast<double>(normalizedTime) * state.Length : 0.0;
  data.enteredByDefault = byDefault;
  ++data.serial;
  // Posed at once, so the first frame drawn after a Play already shows the state's start.
  Evaluate();
}

void Animator::OnEnable() {
  enabled_ = true;
  for (LayerData& data : layers_) {
    data.current = -1;
    if (data.defaultState >= 0) EnterState(data, data.defaultState, 0.f, true);
  }
}

void Animator::OnDisable() {
  enabled_ = false;
}

void Animator::Update() {
  const double step = static_cast<double>(Time::DeltaTime()) * Speed;
  for (LayerData& data : layers_) {
    if (data.current < 0) continue;
    const State& state = data.states[static_cast<size_t>(data.current)];
    if (state.Length > 0.f) data.elapsed = std::max(data.elapsed + step, 0.0);
  }
  Evaluate();
}

void Animator::Evaluate() {
  Transform& transform = GetTransform();
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerData& data = layers_[i];
    if (data.current < 0) continue;
    const State& state = data.states[static_cast<size_t>(data.current)];
    if (!state.Apply) continue;
    const float t = ClipTime(state, Normalized(data));
    // The base layer always counts in full; a layer above it with weight 0 leaves the pose alone.
    const float weight = i == 0 ? 1.f : data.weight;
    if (weight <= 0.f) continue;
    if (weight >= 1.f) {
      state.Apply(t);
      continue;
    }
    // Part weight: the pose is blended between what the layers below made and what this layer's
    // clip makes. Only the transform blends; other effects of a clip (colours, alpha) apply fully.
    const Vector3 position = transform.LocalPosition();
    const Quaternion rotation = transform.LocalRotation();
    const Vector3 scale = transform.LocalScale();
    state.Apply(t);
    transform.SetLocalPosition(glm::mix(position, transform.LocalPosition(), weight));
    transform.SetLocalRotation(glm::slerp(rotation, transform.LocalRotation(), weight));
    transform.SetLocalScale(glm::mix(scale, transform.LocalScale(), weight));
  }
}

}  // namespace af
