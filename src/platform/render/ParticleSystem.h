#pragma once
// A CPU particle system: emits bursts and a steady rate during its cycles, moves its particles under
// gravity and drag, and colours and sizes them over their life. It simulates in Update whatever the
// renderer (so the game can ask IsAlive under the null renderer); the GLES renderer draws its
// particles as one instanced, see-through draw.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/render/ParticleSettings.h"

namespace af {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 Position{0.f};  // in world space, or in the object's space for SimulationSpace::Local
    Vector3 Velocity{0.f};
    Quaternion Rotation{1.f, 0.f, 0.f, 0.f};  // cubes
    Vector3 SpinAxis{0.f, 1.f, 0.f};
    float Angle = 0.f;  // billboards, radians
    float Spin = 0.f;   // radians per second
    float Age = 0.f;
    float Lifetime = 1.f;
    float Size = 0.2f;
    Color StartColor{1.f, 1.f, 1.f, 1.f};
  };

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : Settings(std::move(settings)) {}

  ParticleSettings Settings;

  void SetStartColor(const Color& color) { Settings.StartColor = color; }

  // Starts a new cycle from its beginning; its first bursts come out in the next simulation step,
  // so settings changed in the same frame still apply to them.
  void Play();
  // Ends emission; with `clear` the living particles go too, otherwise they play out.
  void Stop(bool clear = false);
  // Removes every living particle; emission goes on if playing.
  void Clear();
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  // Emitting, or with particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float CycleTime() const { return cycleTime_; }

  // Advances the simulation by `dt` seconds: Update calls it with the frame's game-time step.
  void Simulate(float dt);

  // A particle's colour and size at its age, from the curves over life.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void EmitOne();
  void EmitDue(float from, float to, bool includeStart);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool fresh_ = false;  // a cycle began and nothing has been emitted for it yet
  float cycleTime_ = 0.f;
  float rateCarry_ = 0.f;  // fractional particles of the steady rate carried to the next step
};

}  // namespace af
