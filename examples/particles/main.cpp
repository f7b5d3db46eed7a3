// Particle systems: a pool of points emitted around a centre, flying with a
// velocity and a constant acceleration and fading from a start colour to an
// end colour, drawn as point sprites. Here a fountain in window pixels:
// upwards is -Y under Begin2D, so gravity is +Y.
#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<IParticleSystem> particles;
uint32_t fountain = PARTICLES_NOT_FOUND;

void VT_CALL Init() {
  const TVector4 start = {1, 0.7f, 0.2f, 1}, end = {1, 0.1f, 0, 0};  // orange fading to clear red
  const TVector3 centre = {320, 300, 0}, upwards = {0, -160, 0}, gravity = {0, 120, 0};
  const TVector3 attenuation = {1, 0, 0};  // the same point size at every distance
  fountain = particles->CreateSystem(start, end, centre, upwards, gravity,
                                     12,         // positions within 12 pixels of the centre
                                     60,         // velocities within 60 pixels a second of upwards
                                     0,          // every particle falls alike
                                     1500, 500,  // lives of 1 to 2 seconds
                                     PARTICLE_BLEND_ADD, 800, 6, attenuation,
                                     1,  // particles that die are emitted again
                                     TText("fountain"), 0);
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  particles->UpdateSystem(fountain);  // by the time since its last update
  particles->RenderSystem(fountain);
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { particles->DeleteGroup(-1); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetParticleSystem(particles.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
