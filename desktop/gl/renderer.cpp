// Forward rendering of a gathered frame. Per frame: pick the target (multisampled when the
// quality level asks for it), clear, opaque meshes (the ground's large planes last, nearest
// first, so that what stands on them hides their pixels), the sky behind all of it, line
// ribbons, then transparent meshes far to near, and resolve into the window's framebuffer.
#include "desktop/gl/renderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/gl/driver_scope.h"
#include "desktop/gl/gl.h"
#include "desktop/gl/shader.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

// Draws one gathered frame per render() call, with the quality settings choosing how much work
// goes into it. The sun's and the lamps' shadow maps are drawn first, since the lit program is
// picked by what those passes produced; the choice is kept in litProgram_ and lit_, through which
// the later helpers send their uniforms. Opaque items, sky, lines and transparent items follow,
// sharing one depth buffer. Meshes, textures and targets are built when first needed, kept between
// frames and released by shutdown(), so a GL context must be current for all of it.
constexpr int kLineFloatsPerVertex = 8;

void setVec3(int loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void setRgb(int loc, Color c, float k = 1.0f) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }

// Describes the interleaved vertex shared by meshes and line ribbons: position at byte 0, normal
// at 12, texture coordinates at 24, 32 bytes in all. It records into the bound vertex array and
// reads from the bound GL_ARRAY_BUFFER, so both must be bound before the call.
void setupVertexLayout() {
  const GLsizei stride = kLineFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
}

// How much of the sun reaches the station: all of it above the horizon, none from under the
// ground (a night scene's sun points up, and must not light the canopy from below).
float sunStrength(const engine::SunLight& sun) {
  if (!sun.present) return 0;
  // Fades over a narrow band around the horizon: a direction with y = -0.10 or lower gives full
  // strength, y = -0.04 gives (0.02 + 0.04) / 0.12 = 0.5, and y = 0.02 or higher gives none.
  return sun.intensity * std::clamp((0.02f - sun.direction.normalized().y) / 0.12f, 0.0f, 1.0f);
}

// Flat boxes and planes at least this wide both ways count as ground (the desert, the road,
// the forecourt).
constexpr float kLargePlaneSpan = 8;

// How far the eye is above a large plane's face, or a negative value for anything else.
float planeDistance(const engine::DrawItem& item, Vec3 eye) {
  const bool box = item.mesh == engine::MeshKind::Box;
  if (!box && item.mesh != engine::MeshKind::Plane) return -1;
  const Vec3 axes[3] = {item.model.column(0), item.model.column(1), item.model.column(2)};
  float span[3];
  for (int i = 0; i < 3; ++i) span[i] = axes[i].length();
  if (!box) span[1] = 0;  // a plane is the unit square across its x and z
  int thin = 0;
  // Finds the thinnest axis, whichever way the item is turned; the other two, a and b, span the
  // face.
  for (int i = 1; i < 3; ++i)
    if (span[i] < span[thin]) thin = i;
  const int a = (thin + 1) % 3, b = (thin + 2) % 3;
  // Both sides of the face must reach kLargePlaneSpan and the thickness may be at most a tenth of
  // the shorter one. A box of 20 x 0.5 x 12 passes (12 >= 8, 0.5 <= 1.2); one 2 thick does not.
  if (std::min(span[a], span[b]) < kLargePlaneSpan || span[thin] > 0.1f * std::min(span[a], span[b])) return -1;
  const Vec3 normal = engine::Cross(axes[a], axes[b]).normalized();
  // Measured to the face's endless plane, not to its edges, from either side. An eye 3 from the
  // centre of a slab 0.5 thick is 3 - 0.25 = 2.75 away.
  const float d = std::fabs(engine::Dot(eye - item.model.transformPoint({}), normal)) - 0.5f * span[thin];
  // An eye inside the slab gives 0 rather than a negative value, which would mean "not a large
  // plane" to drawOpaque().
  return std::max(d, 0.0f);
}

}  // namespace

GlRenderer::~GlRenderer() { shutdown(); }

bool GlRenderer::init(std::string& error) {
  // Lets init() be called again, as nothing from an earlier call is left behind. If a program
  // fails to compile, those already made stay until the next shutdown(), and ready_ remains false
  // so render() draws nothing.
  shutdown();
  DriverScope driver;
  // The plain program is the lowest level's: none of the richer levels' work is in it.
  plainProgram_ = compileProgram(kLitVertexShader, kLitFragmentShader, error, "#define RICH 0\n");
  if (!plainProgram_) return false;
  richProgram_ = compileProgram(kLitVertexShader, kLitFragmentShader, error, "#define RICH 1\n");
  if (!richProgram_) return false;
  lampShadowProgram_ =
      compileProgram(kLitVertexShader, kLitFragmentShader, error, "#define RICH 1\n#define LAMP_SHADOWS 1\n");
  if (!lampShadowProgram_) return false;
  softLampShadowProgram_ = compileProgram(kLitVertexShader, kLitFragmentShader, error,
                                          "#define RICH 1\n#define LAMP_SHADOWS 1\n#define SOFT_LAMP_SHADOWS 1\n");
  if (!softLampShadowProgram_) return false;
  skyProgram_ = compileProgram(kSkyVertexShader, kSkyFragmentShader, error);
  if (!skyProgram_) return false;
  depthProgram_ = compileProgram(kDepthVertexShader, kDepthFragmentShader, error);
  if (!depthProgram_) return false;
  depth_ = {glGetUniformLocation(depthProgram_, "uModel"), glGetUniformLocation(depthProgram_, "uLightViewProjection")};
  unsigned program = 0;
  // Reads `program` by reference, so locate() must set it before the list below is evaluated.
  auto u = [&](const char* name) { return glGetUniformLocation(program, name); };
  auto locate = [&](unsigned p) -> LitUniforms {
    program = p;
    // These fill LitUniforms by position, so their order must match its members. A uniform that a
    // variant does not use comes back as -1; GL ignores writes to that location, which lets all
    // four variants share the same upload code.
    return {u("uModel"),     u("uNormalMatrix"), u("uViewProjection"), u("uUvTransform"), u("uColor"),
          u("uEmission"),  u("uUseTexture"),   u("uTexture"),        u("uUnlit"),       u("uSunDirection"),
          u("uSunColor"),  u("uAmbient"),      u("uFogMode"),        u("uFogColor"),    u("uFogParams"),
          u("uCameraPosition"), u("uPaintOn"), u("uPaintSpace"), u("uPaintBoxMin"), u("uPaintBoxMax"),
          u("uPaintFaces"), u("uPaintMask"), u("uPaintUseTexture"), u("uPaintTexture"), u("uPaintTint"),
          u("uPaintChannels"), u("uLinear"), u("uShadowOn"), u("uShadowMatrix"), u("uShadowMap"),
          u("uShadowTexel"), u("uLampCount"), u("uLampPosition"), u("uLampDirection"), u("uLampColor"),
          u("uLampShadowCount"), u("uLampShadowMatrix"), u("uLampShadowMap"), u("uLampShadowTexel"),
          u("uSkyShadeCount"), u("uSkyShadeA"), u("uSkyShadeB")};
  };
  plainUniforms_ = locate(plainProgram_);
  richUniforms_ = locate(richProgram_);
  lampShadowUniforms_ = locate(lampShadowProgram_);
  softLampShadowUniforms_ = locate(softLampShadowProgram_);
  auto s = [&](const char* name) { return glGetUniformLocation(skyProgram_, name); };
  sky_ = {s("uInverseViewProjection"), s("uTop"), s("uHorizon"), s("uBottom"), s("uSunDirection"), s("uSunColor")};

  // A core profile refuses to draw without a vertex array bound, even when no attributes are read,
  // as in drawSky().
  glGenVertexArrays(1, &emptyVao_);
  // Meshes are built at the first frame of each quality level: the level lives in the
  // runtime, which need not exist yet.
  meshSets_.reserve(engine::QualitySettings::kLevelCount);
  glGenVertexArrays(1, &lineMesh_.vao);
  glGenBuffers(1, &lineMesh_.vbo);
  glBindVertexArray(lineMesh_.vao);
  // No storage yet: drawLines() fills this buffer each frame. The layout refers to the buffer
  // object itself, so it stays valid when the contents are replaced.
  glBindBuffer(GL_ARRAY_BUFFER, lineMesh_.vbo);
  setupVertexLayout();
  glBindVertexArray(0);

  // Stands in wherever a material or paint layer has no texture, so that the sampler has something
  // complete to read.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  // One check covers the object setup above, as GL keeps an error flag until it is read.
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(err) + " while setting up the renderer";
    shutdown();
    return false;
  }
  ready_ = true;
  return true;
}

const GlRenderer::MeshSet& GlRenderer::meshesFor(int segments) {
  for (const MeshSet& set : meshSets_)
    if (set.segments == segments) return set;
  // References to sets are handed out to callers, and growing the vector past its capacity would
  // invalidate them. init() reserves one place per quality level for that reason.
  MeshSet& set = meshSets_.emplace_back();
  set.segments = segments;
  for (int k = 0; k < engine::kMeshKindCount; ++k) {
    auto kind = static_cast<engine::MeshKind>(k);
    engine::MeshData data = engine::buildPrimitive(kind, segments);
    GpuMesh& m = set.byKind[k];
    // A kind without geometry keeps vao 0, which the draw loops test in order to skip it.
    if (data.indices.empty()) continue;
    std::vector<float> v;
    v.reserve(data.vertices.size() * kLineFloatsPerVertex);
    for (const engine::MeshVertex& mv : data.vertices)
      v.insert(v.end(), {mv.position.x, mv.position.y, mv.position.z, mv.normal.x, mv.normal.y, mv.normal.z, mv.uv.x,
                         mv.uv.y});
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it is made while that is bound,
    // and drawing later needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    setupVertexLayout();
    glBindVertexArray(0);
    m.indexCount = static_cast<int>(data.indices.size());
  }
  return set;
}

void GlRenderer::shutdown() {
  // Returns without touching GL when nothing was created, as for a renderer that was never
  // initialised. depthProgram_ needs no test, since it is compiled only after the others have
  // succeeded.
  if (!plainProgram_ && !richProgram_ && !lampShadowProgram_ && !softLampShadowProgram_ && !skyProgram_ && !emptyVao_)
    return;
  DriverScope driver;
  releaseTarget();
  releaseShadowTarget();
  releaseLampShadowTarget();
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  whiteTexture_ = 0;
  auto drop = [](GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    // Zeroing the handles makes a second shutdown() harmless and stops a deleted name from being
    // used again.
    m = GpuMesh{};
  };
  for (MeshSet& set : meshSets_)
    for (GpuMesh& m : set.byKind) drop(m);
  meshSets_.clear();
  drop(lineMesh_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  emptyVao_ = 0;
  for (unsigned p : {plainProgram_, richProgram_, lampShadowProgram_, softLampShadowProgram_, skyProgram_, depthProgram_})
    if (p) glDeleteProgram(p);
  plainProgram_ = richProgram_ = lampShadowProgram_ = softLampShadowProgram_ = skyProgram_ = depthProgram_ = 0;
  // Only a copy of one of the lit programs deleted above, so it is cleared but not deleted.
  litProgram_ = 0;
  ready_ = false;
}

void GlRenderer::releaseTarget() {
  if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
  if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
  if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
  targetWidth_ = targetHeight_ = targetSamples_ = 0;
}

void GlRenderer::ensureTarget(int width, int height, int samples) {
  // Reused until the size or the sample count changes, so a steady window allocates nothing per
  // frame.
  if (msaaFbo_ && width == targetWidth_ && height == targetHeight_ && samples == targetSamples_) return;
  releaseTarget();
  glGenFramebuffers(1, &msaaFbo_);
  glGenRenderbuffers(1, &msaaColor_);
  glGenRenderbuffers(1, &msaaDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  // Must have the same sample count as the colour buffer, or the framebuffer is not complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Leaves msaaFbo_ at 0, which render() reads as "not multisampled". With the setting
    // unchanged, the next frame tries again.
    releaseTarget();  // draw straight into the window instead
    return;
  }
  targetWidth_ = width;
  targetHeight_ = height;
  targetSamples_ = samples;
}

void GlRenderer::releaseShadowTarget() {
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowDepth_) glDeleteTextures(1, &shadowDepth_);
  shadowFbo_ = shadowDepth_ = 0;
  shadowTexels_ = 0;
}

namespace {

// A depth texture that compares on sampling, in a framebuffer of its own; false (and nothing
// kept) when the driver cannot make it.
bool makeDepthTarget(int texels, unsigned& fbo, unsigned& depth) {
  glGenTextures(1, &depth);
  glBindTexture(GL_TEXTURE_2D, depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, texels, texels, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  // With comparison on, linear filtering blends the results of neighbouring depth tests instead of
  // the depths themselves, which softens the shadow's edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  // There is no colour attachment, so drawing to and reading from colour are both switched off.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &depth);
    fbo = depth = 0;
  }
  return ok;
}

// The state of a depth pass: depth only, both faces (planes and thin panels cast from
// both sides), pushed back a little against self-shadowing.
void beginDepthPass() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The offset stays on after the pass; each caller disables it, or the visible geometry would be
  // pushed back as well.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
}

}  // namespace

void GlRenderer::drawCasters(const engine::RenderFrame& frame, const MeshSet& meshes,
                             const std::function<bool(const engine::DrawItem&)>& keep) {
  // Items come from two lists, the frame's opaque ones and a separate set of casters; transparent
  // items throw no shadow. The caller must have bound the depth program and set the light's
  // matrix, because only the model matrix is sent here.
  for (const auto* list : {&frame.opaque, &frame.shadowCasters})
    for (const engine::DrawItem& item : *list) {
      if (!item.castShadows) continue;
      const GpuMesh& mesh = meshes.byKind[static_cast<int>(item.mesh)];
      if (!mesh.vao || !keep(item)) continue;
      glUniformMatrix4fv(depth_.model, 1, GL_FALSE, item.model.m);
      glBindVertexArray(mesh.vao);
      glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
      ++counters_.drawCalls;
    }
}

bool GlRenderer::ensureShadowTarget(int texels) {
  if (shadowFbo_ && texels == shadowTexels_) return true;
  releaseShadowTarget();
  if (!makeDepthTarget(texels, shadowFbo_, shadowDepth_)) return false;
  shadowTexels_ = texels;
  return true;
}

void GlRenderer::releaseLampShadowTarget() {
  if (lampShadowFbo_) glDeleteFramebuffers(1, &lampShadowFbo_);
  if (lampShadowDepth_) glDeleteTextures(1, &lampShadowDepth_);
  lampShadowFbo_ = lampShadowDepth_ = 0;
  lampShadowTexels_ = 0;
}

bool GlRenderer::ensureLampShadowTarget(int tileTexels) {
  if (lampShadowFbo_ && tileTexels == lampShadowTexels_) return true;
  releaseLampShadowTarget();
  // One square texture holds the tiles two by two, so tiles of 512 texels need 1024 x 1024. The
  // size remembered is the tile's, not the texture's.
  if (!makeDepthTarget(2 * tileTexels, lampShadowFbo_, lampShadowDepth_)) return false;
  lampShadowTexels_ = tileTexels;
  return true;
}

int GlRenderer::drawLampShadows(const engine::RenderFrame& frame, const MeshSet& meshes, int tileTexels) {
  // Returns how many tiles were drawn, and 0 when lamp shadows are off, no lamp casts one or the
  // target cannot be made. render() picks the lit program by that number.
  if (tileTexels <= 0) return 0;
  const int n = std::min(static_cast<int>(frame.lamps.size()), kMaxLamps);
  bool any = false;
  for (int i = 0; i < n; ++i) any |= frame.lamps[static_cast<size_t>(i)].castsShadow;
  if (!any || !ensureLampShadowTarget(tileTexels)) return 0;

  glBindFramebuffer(GL_FRAMEBUFFER, lampShadowFbo_);
  glViewport(0, 0, 2 * tileTexels, 2 * tileTexels);
  glClear(GL_DEPTH_BUFFER_BIT);
  beginDepthPass();
  glUseProgram(depthProgram_);
  // Maps clip space to the unit cube by x * 0.5 + 0.5, so -1 becomes 0 and 1 becomes 1, for
  // looking up what was drawn.
  const Mat4 toUnit = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scale({0.5f, 0.5f, 0.5f});
  int tiles = 0;
  // Tiles go to casting lamps in frame order until they run out; setLamps() walks the list the
  // same way, and the two must agree. Lamps left without a tile still give light.
  for (int i = 0; i < n && tiles < kLampShadowTiles; ++i) {
    const engine::LampLight& lamp = frame.lamps[static_cast<size_t>(i)];
    if (!lamp.castsShadow) continue;
    // A view from the lamp a little wider than its cone, out to its range.
    const Mat4 view = Mat4::TRS(lamp.position, engine::Quat::LookRotation(lamp.direction), Vec3::one()).rigidInverse();
    const float nearZ = 0.15f;
    const Mat4 viewProjection =
        Mat4::perspective(std::min(lamp.spotAngle + 10.0f, 170.0f), 1, nearZ, std::max(lamp.range, nearZ * 2)) * view;
    // Covers the tile's own unit square and does not include the tile's place in the shared
    // texture.
    lampShadowMatrix_[tiles] = toUnit * viewProjection;
    // Column is the remainder, row the quotient: with 512 texel tiles, tile 3 starts at (512,
    // 512).
    glViewport((tiles % 2) * tileTexels, (tiles / 2) * tileTexels, tileTexels, tileTexels);
    glUniformMatrix4fv(depth_.lightViewProjection, 1, GL_FALSE, viewProjection.m);
    drawCasters(frame, meshes, [&lamp](const engine::DrawItem& item) {
      // Only what stands within the lamp's reach, ahead of it.
      const Vec3 centre = item.model.transformPoint({});
      // Half the diagonal of the item's box, taking its mesh as one unit across: a scale of 2 x 2
      // x 1 gives 0.5 * 3 = 1.5.
      const float radius = 0.5f * std::sqrt(item.model.column(0).sqrLength() + item.model.column(1).sqrLength() +
                                            item.model.column(2).sqrLength());
      const Vec3 toItem = centre - lamp.position;
      // Rejects items wholly out of range and those wholly behind the lamp; one straddling the
      // lamp's position is kept.
      if (toItem.length() > lamp.range + radius || engine::Dot(toItem, lamp.direction) < -radius) return false;
      // Far larger than the lamp's reach: the ground it lights, which shades nothing.
      return radius <= 2.5f * lamp.range;
    });
    ++tiles;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Read later by setFrameUniforms() and setLamps(), so this pass has to run before them.
  counters_.lampShadows = tiles;
  return tiles;
}

bool GlRenderer::drawShadowMap(const engine::RenderFrame& frame, const MeshSet& meshes, int texels) {
  // A false result means no sun shadow this frame, and setFrameUniforms() then turns the lookup
  // off.
  if (texels <= 0 || !frame.sun.present || frame.sun.intensity <= 0) return false;
  Vec3 dir = frame.sun.direction.normalized();
  // A sun at or under the horizon throws no shadow worth the pass.
  if (dir.y > -0.05f) return false;
  if (!ensureShadowTarget(texels)) return false;
  // The square the map covers: centred a little ahead of the camera, on the ground.
  constexpr float kHalf = 38, kDepth = 160;
  Vec3 ahead = frame.camera.view.rigidInverse().transformDirection({0, 0, 1});
  ahead.y = 0;
  // Looking straight up or down leaves nothing once y is dropped, and the square then centres
  // under the camera instead of normalizing a zero vector.
  ahead = ahead.sqrLength() > 1e-6f ? ahead.normalized() : Vec3{};
  // 19 units ahead with a half size of 38, so most of the map lies in front of the camera.
  Vec3 centre = frame.camera.position + ahead * (kHalf * 0.5f);
  centre.y = 0;
  // With the light nearly vertical, the usual up axis runs almost parallel to it and the cross
  // product below would collapse, so z is used instead.
  Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::up();
  Vec3 right = engine::Cross(up, dir).normalized();
  Vec3 top = engine::Cross(dir, right).normalized();
  // Whole texels only, so the shadows' edges hold still as the camera moves.
  float texel = 2 * kHalf / static_cast<float>(texels);
  // Snapping is done along the map's own axes. At 1024 texels one texel is 76 / 1024, about 0.074
  // units, and the centre moves only in steps of that.
  float cx = std::floor(engine::Dot(centre, right) / texel) * texel;
  float cy = std::floor(engine::Dot(centre, top) / texel) * texel;
  // The depth range begins 80 units towards the sun from the centre and runs 160 along the light,
  // so tall casters outside the view are still caught.
  float cz = engine::Dot(centre, dir) - kDepth * 0.5f;
  // World to the map's [0,1] cube: across (right), up the map (top), along the light (dir).
  Mat4 m;
  // Each row computes (dot(axis, p) - offset) / size. For the first row, a point at cx gives (cx -
  // (cx - 38)) / 76 = 0.5, the middle of the map.
  auto row = [&m](int r, Vec3 axis, float offset, float size) {
    m.at(r, 0) = axis.x / size;
    m.at(r, 1) = axis.y / size;
    m.at(r, 2) = axis.z / size;
    m.at(r, 3) = -offset / size;
  };
  row(0, right, cx - kHalf, 2 * kHalf);
  row(1, top, cy - kHalf, 2 * kHalf);
  row(2, dir, cz, kDepth);
  shadowMatrix_ = m;
  // The same in clip space (-1..1) for drawing.
  Mat4 toClip = Mat4::translation({-1, -1, -1}) * Mat4::scale({2, 2, 2});
  Mat4 lightViewProjection = toClip * m;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, texels, texels);
  glClear(GL_DEPTH_BUFFER_BIT);
  beginDepthPass();
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depth_.lightViewProjection, 1, GL_FALSE, lightViewProjection.m);
  drawCasters(frame, meshes, [](const engine::DrawItem&) { return true; });
  glDisable(GL_POLYGON_OFFSET_FILL);
  counters_.shadowTexels = texels;
  return true;
}

void GlRenderer::clear(int width, int height, Color c) {
  DriverScope driver;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::render(const engine::RenderFrame& frame) {
  // Reset before the early return, so a skipped frame reports zeros and not the last frame's
  // figures.
  counters_ = Counters{};
  if (!ready_ || frame.width <= 0 || frame.height <= 0) return;
  DriverScope driver;
  sweepTextures();
  int samples = std::min(engine::QualitySettings::antiAliasing(), maxSamples_);
  if (samples > 1) {
    ensureTarget(frame.width, frame.height, samples);
  } else if (msaaFbo_) {
    releaseTarget();
  }
  // Asked after ensureTarget(), which leaves no framebuffer behind when the driver refuses one.
  bool multisampled = msaaFbo_ != 0;
  counters_.samples = multisampled ? samples : 0;
  const MeshSet& meshes = meshesFor(engine::QualitySettings::meshSegments());
  const bool linear = engine::QualitySettings::linearLighting();
  // One of linear lighting, sun shadows or lamps is enough to need the richer program.
  const bool rich = linear || engine::QualitySettings::shadowResolution() > 0 || engine::QualitySettings::lampLimit() > 0;
  bool shadowed = false;
  int lampShadows = 0;
  if (frame.hasCamera()) {
    shadowed = drawShadowMap(frame, meshes, engine::QualitySettings::shadowResolution());
    // Freed only when the setting is off. A sun that is merely too low this frame keeps its
    // target, which saves rebuilding it when the sun returns.
    if (!shadowed && shadowFbo_ && engine::QualitySettings::shadowResolution() <= 0) releaseShadowTarget();
    const int lampTexels = engine::QualitySettings::lampShadowResolution();
    lampShadows = drawLampShadows(frame, meshes, lampTexels);
    if (lampShadows == 0 && lampShadowFbo_ && lampTexels <= 0) releaseLampShadowTarget();
  }
  if (lampShadows > 0) {
    const bool soft = engine::QualitySettings::softLampShadows();
    // Both lamp shadow variants are also compiled with RICH 1, so choosing them gives up none of
    // the richer lighting.
    litProgram_ = soft ? softLampShadowProgram_ : lampShadowProgram_;
    lit_ = soft ? softLampShadowUniforms_ : lampShadowUniforms_;
  } else {
    litProgram_ = rich ? richProgram_ : plainProgram_;
    lit_ = rich ? richUniforms_ : plainUniforms_;
  }
  // The shadow passes leave their own framebuffer and viewport bound, so both are set again before
  // the visible scene.
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? msaaFbo_ : 0);
  glViewport(0, 0, frame.width, frame.height);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);

  if (!frame.hasCamera()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    Color bg = frame.camera.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(litProgram_);
    // glUniform calls act on the bound program, so this follows glUseProgram.
    setFrameUniforms(frame, linear, shadowed);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    drawOpaque(frame, meshes);
    if (frame.camera.clearFlags == engine::CameraClearFlags::Skybox) {
      drawSky(frame);
      // The sky bound its own program. Uniform values stay with their program, so the frame's need
      // not be sent again.
      glUseProgram(litProgram_);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but do not write their own, so
    // one does not cut out another drawn after it.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    drawLines(frame);
    order_.clear();
    // Kept in the order the frame gives, since blending depends on it; drawItems() does not sort.
    for (const engine::DrawItem& item : frame.transparent) order_.push_back(&item);
    drawItems(order_, meshes);
    // glClear obeys the depth mask, and the shadow passes of the next frame clear their maps
    // before setting it, so writes must be on again here.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
  }

  if (multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving a multisampled buffer requires source and destination rectangles of the same size.
    glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

void GlRenderer::drawSky(const engine::RenderFrame& frame) {
  Mat4 rotationOnly = frame.camera.view;
  // Elements 12 to 14 hold the translation. Without it the inverse turns screen positions into
  // pure directions, so the sky does not shift as the camera moves.
  rotationOnly.m[12] = rotationOnly.m[13] = rotationOnly.m[14] = 0;
  Mat4 inv = (frame.camera.projection * rotationOnly).inverse();
  // At the far plane, behind everything drawn: only the pixels nothing covers are shaded.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is itself the far plane's, so equality must pass or no sky would appear.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, inv.m);
  setRgb(sky_.top, frame.sky.top);
  setRgb(sky_.horizon, frame.sky.horizon);
  setRgb(sky_.bottom, frame.sky.bottom);
  setVec3(sky_.sunDirection, frame.sun.direction);
  setRgb(sky_.sunColor, frame.sun.color, sunStrength(frame.sun));
  glBindVertexArray(emptyVao_);
  // One triangle without vertex data; the vertex shader has to supply its corners.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++counters_.drawCalls;
  glDepthMask(GL_TRUE);
}

void GlRenderer::setSkyShades(const engine::RenderFrame& frame) {
  if (lit_.skyShadeCount < 0) return;  // the lowest level's program has none
  constexpr int kMax = engine::RenderFrame::kMaxSkyShades;
  const int n = std::min(static_cast<int>(frame.skyShades.size()), kMax);
  // Two vec4 per shade: the centre with the half width in its fourth place, then the across axis
  // with the other half size. Unused places stay 0, as does the fourth of the second vector.
  float a[kMax * 4] = {}, b[kMax * 4] = {};
  for (int i = 0; i < n; ++i) {
    const engine::SkyShade& s = frame.skyShades[static_cast<size_t>(i)];
    float* pa = a + i * 4;
    float* pb = b + i * 4;
    pa[0] = s.centre.x, pa[1] = s.centre.y, pa[2] = s.centre.z, pa[3] = s.half.x;
    pb[0] = s.across.x, pb[1] = s.across.y, pb[2] = s.half.y;
  }
  glUniform1i(lit_.skyShadeCount, n);
  if (n > 0) {
    glUniform4fv(lit_.skyShadeA, n, a);
    glUniform4fv(lit_.skyShadeB, n, b);
  }
}

void GlRenderer::setFrameUniforms(const engine::RenderFrame& frame, bool linear, bool shadowed) {
  glUniform1i(lit_.linear, linear ? 1 : 0);
  glUniform1i(lit_.shadowOn, shadowed ? 1 : 0);
  // Units are fixed: 0 main texture, 1 paint mask, 2 paint texture, 3 sun shadow, 4 lamp shadows.
  // They are assigned even while a map is off, so no two samplers end up on the same unit.
  glUniform1i(lit_.shadowMap, 3);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, shadowed ? shadowDepth_ : 0);
  if (shadowed) {
    glUniformMatrix4fv(lit_.shadowMatrix, 1, GL_FALSE, shadowMatrix_.m);
    glUniform1f(lit_.shadowTexel, 1.0f / static_cast<float>(shadowTexels_));
  }
  setLamps(frame, linear);
  setSkyShades(frame);
  glUniform1i(lit_.lampShadowCount, counters_.lampShadows);
  glUniform1i(lit_.lampShadowMap, 4);
  glActiveTexture(GL_TEXTURE4);
  glBindTexture(GL_TEXTURE_2D, counters_.lampShadows > 0 ? lampShadowDepth_ : 0);
  if (counters_.lampShadows > 0) {
    float m[kLampShadowTiles * 16];
    // Sends every slot whatever the number in use; those past the count may hold matrices of an
    // earlier frame, and the count sent above tells which are current.
    for (int t = 0; t < kLampShadowTiles; ++t) std::copy(lampShadowMatrix_[t].m, lampShadowMatrix_[t].m + 16, m + t * 16);
    glUniformMatrix4fv(lit_.lampShadowMatrix, kLampShadowTiles, GL_FALSE, m);
    // The step is one texel of the whole texture, two tiles wide: tiles of 512 give 1 / 1024.
    glUniform1f(lit_.lampShadowTexel, 1.0f / static_cast<float>(2 * lampShadowTexels_));
  }
  // setMaterial() reads this for materials that glow only while the lamps are on, so it is set
  // before the first item is drawn.
  lampsOn_ = frame.lampsOn;
  glUniformMatrix4fv(lit_.viewProjection, 1, GL_FALSE, frame.camera.viewProjection.m);
  setVec3(lit_.sunDirection, frame.sun.direction.normalized());
  setRgb(lit_.sunColor, frame.sun.color, sunStrength(frame.sun));
  setRgb(lit_.ambient, frame.ambient);
  // 0 stands for no fog, and is also what stays if the mode matches none of the cases.
  int mode = 0;
  if (frame.fog.on) {
    switch (frame.fog.mode) {
      case engine::FogMode::Linear: mode = 1; break;
      case engine::FogMode::Exponential: mode = 2; break;
      case engine::FogMode::ExponentialSquared: mode = 3; break;
    }
  }
  glUniform1i(lit_.fogMode, mode);
  setRgb(lit_.fogColor, frame.fog.color);
  glUniform3f(lit_.fogParams, frame.fog.start, frame.fog.end, frame.fog.density);
  setVec3(lit_.cameraPosition, frame.camera.position);
  glUniform1i(lit_.texture, 0);
  glUniform1i(lit_.paintMask, 1);
  glUniform1i(lit_.paintTexture, 2);
  // Unit 0 must be active on leaving, because setMaterial() binds the main texture to whichever
  // unit is current.
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::setLamps(const engine::RenderFrame& frame, bool linear) {
  const int n = std::min(static_cast<int>(frame.lamps.size()), kMaxLamps);
  // Those with a shadow tile first, in the order of their tiles.
  int order[kMaxLamps], placed = 0;
  bool tiled[kMaxLamps] = {};
  // Makes a lamp's index equal its tile number. If of lamps A, B and C only B and C cast, they get
  // tiles 0 and 1 and the order becomes B, C, A.
  for (int i = 0; i < n && placed < counters_.lampShadows; ++i)
    if (frame.lamps[static_cast<size_t>(i)].castsShadow) {
      tiled[i] = true;
      order[placed++] = i;
    }
  for (int i = 0; i < n; ++i)
    if (!tiled[i]) order[placed++] = i;
  float position[kMaxLamps * 4], direction[kMaxLamps * 4], color[kMaxLamps * 3];
  for (int i = 0; i < n; ++i) {
    const engine::LampLight& l = frame.lamps[static_cast<size_t>(order[i])];
    // In linear mode the colour is decoded with a power of 2.2 before the intensity is applied, so
    // 0.5 at intensity 2 gives about 0.435. Negative values are cut to 0, since a fractional power
    // of them is not a number.
    auto channel = [&](float c) { return (linear ? std::pow(std::max(c, 0.0f), 2.2f) : c) * l.intensity; };
    float* p = position + i * 4;
    // The fourth component carries the range here and the cosine of the cone's outer angle below,
    // which saves two uniform arrays.
    p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = l.range;
    float* d = direction + i * 4;
    d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z, d[3] = l.cosOuter;
    float* c = color + i * 3;
    c[0] = channel(l.color.r), c[1] = channel(l.color.g), c[2] = channel(l.color.b);
  }
  glUniform1i(lit_.lampCount, n);
  if (n > 0) {
    glUniform4fv(lit_.lampPosition, n, position);
    glUniform4fv(lit_.lampDirection, n, direction);
    glUniform3fv(lit_.lampColor, n, color);
  }
  counters_.lamps = n;
}

void GlRenderer::setMaterial(const engine::Material* m) {
  static const engine::Material kPlain("Default");
  // Items without a material share one default, built on first use.
  if (!m) m = &kPlain;
  glUniform4f(lit_.color, m->color.r, m->color.g, m->color.b, m->color.a);
  setRgb(lit_.emission, m->glowsWithLamps && !lampsOn_ ? Color::black() : m->emission());
  glUniform1i(lit_.unlit, m->unlit ? 1 : 0);
  glUniform4f(lit_.uvTransform, m->mainTextureScale.x, m->mainTextureScale.y, m->mainTextureOffset.x,
              m->mainTextureOffset.y);
  unsigned tex = m->mainTexture ? textureFor(m->mainTexture) : 0;
  glUniform1i(lit_.useTexture, tex ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture_);
  // Changes the active texture unit while it works, and returns with unit 0 active for the next
  // material.
  setPaintLayer(m->paintLayer.get());
  if (m->doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
}

void GlRenderer::setPaintLayer(const engine::PaintLayer* layer) {
  const engine::Transform* space = layer ? layer->space.get() : nullptr;
  // Without a layer, a mask or a space to project in, the layer is switched off; its other
  // uniforms keep their old values.
  if (!layer || !layer->mask || !space) {
    glUniform1i(lit_.paintOn, 0);
    return;
  }
  glUniform1i(lit_.paintOn, 1);
  // Computed each time the material is set, so the paint follows the object when it moves.
  Mat4 toSpace = engine::localToWorldMatrix(*space).inverse();
  glUniformMatrix4fv(lit_.paintSpace, 1, GL_FALSE, toSpace.m);
  setVec3(lit_.paintBoxMin, layer->boxMin);
  setVec3(lit_.paintBoxMax, layer->boxMax);
  float faces[engine::PaintLayer::kFaceCount * 4];
  for (int f = 0; f < engine::PaintLayer::kFaceCount; ++f) {
    const engine::PaintLayer::Rect& r = layer->faces[f];
    faces[f * 4 + 0] = r.u0;
    faces[f * 4 + 1] = r.v0;
    faces[f * 4 + 2] = r.u1;
    faces[f * 4 + 3] = r.v1;
  }
  glUniform4fv(lit_.paintFaces, engine::PaintLayer::kFaceCount, faces);
  glUniform4f(lit_.paintTint, layer->tint.r, layer->tint.g, layer->tint.b, layer->tint.a);
  const Color k = layer->channels;
  glUniform4f(lit_.paintChannels, k.r, k.g, k.b, k.a);
  glActiveTexture(GL_TEXTURE1);
  // Called for its side effect of binding the mask to the active unit, and of uploading it if it
  // has changed.
  textureFor(layer->mask);
  glActiveTexture(GL_TEXTURE2);
  unsigned painted = layer->texture ? textureFor(layer->texture) : 0;
  if (!painted) glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glUniform1i(lit_.paintUseTexture, painted ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::drawOpaque(const engine::RenderFrame& frame, const MeshSet& meshes) {
  order_.clear();
  planes_.clear();
  for (const engine::DrawItem& item : frame.opaque) {
    float d = planeDistance(item, frame.camera.position);
    // A negative distance marks an ordinary item, which is drawn first and in frame order.
    if (d < 0) {
      order_.push_back(&item);
    } else {
      planes_.push_back({d, &item});
    }
  }
  drawItems(order_, meshes);
  if (planes_.empty()) return;
  // Nearest first, so a close plane's depth rejects the pixels of those behind it; planes at equal
  // distance keep the frame's order.
  std::stable_sort(planes_.begin(), planes_.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  order_.clear();
  for (const auto& [d, item] : planes_) order_.push_back(item);
  // Strictly nearer only: a mark or a mat lying flush on a plane stays on top of it, as it
  // did when the plane was drawn first.
  glDepthFunc(GL_LESS);
  drawItems(order_, meshes);
  glDepthFunc(GL_LEQUAL);
}

void GlRenderer::drawItems(const std::vector<const engine::DrawItem*>& items, const MeshSet& meshes) {
  const engine::Material* current = nullptr;
  bool first = true;
  for (const engine::DrawItem* each : items) {
    const engine::DrawItem& item = *each;
    const GpuMesh& mesh = meshes.byKind[static_cast<int>(item.mesh)];
    if (!mesh.vao) continue;
    // Runs of items sharing a material set it once. `first` is needed because a null material
    // equals the initial `current`, and the default would otherwise not be set.
    if (first || item.material.get() != current) {
      current = item.material.get();
      setMaterial(current);
      first = false;
    }
    Mat4 n = item.model.normalMatrix();
    // The upper left 3 x 3 of a column-major 4 x 4, so every fourth element is skipped.
    float n3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, n3);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++counters_.drawCalls;
  }
}

void GlRenderer::drawLines(const engine::RenderFrame& frame) {
  if (frame.lines.empty()) return;
  // Ribbons: two vertices per point, pushed out sideways across the view direction.
  lineVertices_.clear();
  for (const engine::LineItem& line : frame.lines) {
    const Vec3* p = &frame.linePoints[line.firstPoint];
    int n = static_cast<int>(line.pointCount);
    float total = 0;
    for (int i = 1; i < n; ++i) total += engine::Distance(p[i - 1], p[i]);
    float along = 0;
    for (int i = 0; i < n; ++i) {
      if (i > 0) along += engine::Distance(p[i - 1], p[i]);
      // Taken between the two neighbours, so the ribbon bends evenly at a corner. The indices are
      // clamped, and an end point uses its single segment.
      Vec3 tangent = (p[std::min(i + 1, n - 1)] - p[std::max(i - 1, 0)]).normalized();
      Vec3 toCamera = (frame.camera.position - p[i]).normalized();
      Vec3 side = engine::Cross(tangent, toCamera).normalized();
      // A stretch pointing straight at the camera has no sideways direction, so the world's up
      // axis decides it.
      if (side.sqrLength() < 1e-8f) side = engine::Cross(tangent, Vec3::up()).normalized();
      float t = total > 0 ? along / total : 0;
      // A line going from 0.2 to 0.6 wide is 0.4 wide halfway, so each edge lies 0.2 from the
      // centre. A line of no length keeps its start width.
      float half = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
      // Stretch runs the texture once over the whole line, 0 to 1; otherwise the coordinate is the
      // distance covered, so the pattern keeps its size on lines of different length.
      float u = line.textureMode == engine::LineTextureMode::Stretch ? t : along;
      for (int s : {-1, 1}) {
        Vec3 v = p[i] + side * (half * static_cast<float>(s));
        lineVertices_.insert(lineVertices_.end(), {v.x, v.y, v.z, 0, 1, 0, u, s < 0 ? 0.0f : 1.0f});
      }
    }
  }
  glBindVertexArray(lineMesh_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, lineMesh_.vbo);
  // All lines share this buffer and are drawn from it piece by piece below. Replacing the whole
  // store lets the driver hand out fresh memory instead of waiting for the last frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(float)), lineVertices_.data(),
               GL_STREAM_DRAW);
  Mat4 identity;
  const float n3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  glUniformMatrix4fv(lit_.model, 1, GL_FALSE, identity.m);
  glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, n3);
  GLint first = 0;
  for (const engine::LineItem& line : frame.lines) {
    setMaterial(line.material.get());
    // Lines show their own colour whatever the light.
    glUniform1i(lit_.unlit, 1);
    glDisable(GL_CULL_FACE);
    // Must match the two vertices per point written above, in the same line order: lines of 3 and
    // 2 points start at vertices 0 and 6.
    GLsizei count = static_cast<GLsizei>(line.pointCount * 2);
    glDrawArrays(GL_TRIANGLE_STRIP, first, count);
    first += count;
    ++counters_.drawCalls;
  }
}

unsigned GlRenderer::textureFor(const std::shared_ptr<engine::Texture>& texture) {
  // Keyed by address, and a first request creates an empty entry. The weak pointer below tells
  // whether the entry still belongs to this texture.
  GpuTexture& t = textures_[texture.get()];
  if (t.source.lock() != texture) {
    // New, or a freed texture's address reused.
    if (t.id) glDeleteTextures(1, &t.id);
    t = GpuTexture{texture, 0, 0};
  }
  if (!t.id) glGenTextures(1, &t.id);
  // Happens even when nothing is uploaded, as callers rely on the texture being bound to the
  // active unit on return.
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Pixels are sent again only when the texture's version has moved, so an unchanged texture costs
  // one bind.
  if (t.version != texture->version()) {
    bool bilinear = texture->filterMode == engine::FilterMode::Bilinear;
    GLint wrap = texture->wrapMode == engine::WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    // The mipmapped filter below needs the full chain of levels, and without it the texture would
    // be incomplete. It is rebuilt with each upload, as the smaller levels derive from the pixels
    // just sent.
    if (bilinear) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.version = texture->version();
    ++counters_.textureUploads;
  }
  return t.id;
}

void GlRenderer::sweepTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The table does not keep textures alive, so GL copies whose source is gone are deleted here,
    // once at the start of a frame.
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
