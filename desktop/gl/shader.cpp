// GLSL sources and program building. Lighting is a directional sun plus a hemispheric
// ambient term, so faces turned away from the sun still read as distinct shapes; at the
// richer quality levels the sun is shadowed, lamps add light that fades with distance, and
// light is added up in linear colour.
#include "desktop/gl/shader.h"

#include "desktop/gl/gl.h"

namespace desktop {
namespace {

// Turns GLSL text into linked GL programs and holds the sources of the lit, depth and sky passes.
// Each program is built from one vertex and one fragment source, both compiled with the same block
// of defines, so a single lit source yields several variants through RICH, LAMP_SHADOWS and
// SOFT_LAMP_SHADOWS. Failure at either stage or at the link is reported as 0, which GL never uses
// for a real object, with the driver's log in `error`. A GL context must be current throughout.
// The vertex sources name their inputs to match the attribute locations that are bound before
// linking.
GLuint compile(GLenum kind, const char* src, const char* defines, std::string& error) {
  GLuint s = glCreateShader(kind);
  std::string text = src;
  // GLSL wants #version ahead of everything but blanks and comments, so the defines go in just
  // after the first newline. For "#version 330 core" the newline is at index 17 and the insertion
  // at 18. This relies on each source having #version alone on its first line, and on a non-empty
  // `defines` ending in a newline, or its last define would swallow the source's next line. Line
  // numbers in the driver's log shift by the lines inserted.
  const size_t afterVersion = text.find('\n') + 1;
  text.insert(afterVersion, defines);
  // Taken only after the insert, which may move the string's storage. GL copies the text during
  // glShaderSource, so `text` need not outlive this function; the null length array means the
  // string is read up to its terminator.
  const char* full = text.c_str();
  glShaderSource(s, 1, &full, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled so that it is still a valid, empty string if the driver writes nothing; a longer
    // log is cut to 2047 characters.
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// The caller owns the returned program and must delete it; on 0 nothing is left to free. `defines`
// must give RICH and LAMP_SHADOWS a value when the lit fragment source is built, since GLSL does
// not read an undefined name in #if as 0. SOFT_LAMP_SHADOWS is looked at only when the other two
// are on. The depth and sky sources test none of them.
unsigned compileProgram(const char* vs, const char* fs, std::string& error, const char* defines) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, defines, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, defines, error);
  if (!f) {
    // The vertex shader has already compiled by now and belongs to no program, so it would leak
    // without this.
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  // Bindings take effect only at the next link, so they must come before glLinkProgram. Fixed
  // locations let one vertex layout serve different programs. Binding a name the shader lacks is
  // harmless: the depth shader has only aPosition, and the sky shader has no inputs at all.
  glBindAttribLocation(p, 0, "aPosition");
  glBindAttribLocation(p, 1, "aNormal");
  glBindAttribLocation(p, 2, "aUv");
  glLinkProgram(p);
  // Attached shaders are only marked for deletion and live on until the program itself goes, so
  // this is right whether or not the link worked, and no detach is needed.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// The world position is passed on because lighting, fog, paint and shadows are all worked out in
// world space. Normals have their own matrix, as uneven scaling in uModel would tilt them; they
// are left unnormalised here because interpolation would change their length anyway. With scale
// (2, 2) and offset (0.5, 0), uv (0.25, 1) becomes (1, 2).
const char* const kLitVertexShader = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProjection * world;
}
)";

// The order in main matters: texture and paint mix in the encoded colours, decode makes them
// linear, then light multiplies, emission adds, fog blends, and the encoding comes last. Emission
// follows the light, so it shows in the dark; unlit surfaces still get emission and fog. Linear
// fog from 10 to 50 keeps (50 - 20) / 40 = 0.75 of the colour at distance 20. Shadowed lamps must
// come first in the lamp arrays, as the plain loop starts at uLampShadowCount. In lampVisible the
// uv clamp stops 0.75 texel inside the tile, so the taps stay off the neighbouring tile's depths.
const char* const kLitFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uUseTexture;
uniform sampler2D uTexture;
uniform bool uUnlit;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour times intensity; black without a sun
uniform vec3 uAmbient;
uniform int uFogMode;        // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;     // start, end, density
uniform vec3 uCameraPosition;
uniform bool uLinear;             // colours arrive gamma-encoded; light adds up linearly
uniform bool uShadowOn;
uniform mat4 uShadowMatrix;       // world to the shadow map's [0,1] cube
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;       // one texel of the map, in its [0,1] space
const int kMaxLamps = 8;
uniform int uLampCount;
uniform vec4 uLampPosition[kMaxLamps];   // xyz, range
uniform vec4 uLampDirection[kMaxLamps];  // xyz, cosine of the cone's half angle (-1: all round)
uniform vec3 uLampColor[kMaxLamps];       // linear when uLinear, times intensity
#if LAMP_SHADOWS
// The first uLampShadowCount lamps cast shadows: lamp i has tile i of a 2 x 2 atlas of depth
// maps. Only frames that draw lamp shadows use this program: a software driver works out
// every branch of a shader, taken or not.
const int kMaxLampShadows = 4;
uniform int uLampShadowCount;
uniform mat4 uLampShadowMatrix[kMaxLampShadows];    // world to the tile's [0,1] cube, before the divide
uniform sampler2DShadow uLampShadowMap;
uniform float uLampShadowTexel;                     // one texel of the atlas, in its [0,1] space
#endif
#if RICH
// Open roofs over the ground (see engine::SkyShade): under one the sky is partly hidden.
const int kMaxSkyShades = 8;
uniform int uSkyShadeCount;
uniform vec4 uSkyShadeA[kMaxSkyShades];  // underside centre xyz, half size along its x
uniform vec4 uSkyShadeB[kMaxSkyShades];  // its x axis on the ground (xz), half size along its z
#endif
// The painted layer: a mask laid over a box in its own space (see engine::PaintLayer).
uniform bool uPaintOn;
uniform mat4 uPaintSpace;  // world to the box's space
uniform vec3 uPaintBoxMin;
uniform vec3 uPaintBoxMax;
uniform vec4 uPaintFaces[6];  // mask rectangle per face: +x -x +y -y +z -z
uniform sampler2D uPaintMask;
uniform bool uPaintUseTexture;
uniform sampler2D uPaintTexture;
uniform vec4 uPaintTint;
uniform vec4 uPaintChannels;
out vec4 outColor;

float paintAmount() {
  vec3 p = (uPaintSpace * vec4(vWorld, 1.0)).xyz;
  vec3 n = mat3(uPaintSpace) * normalize(vNormal);
  vec3 a = abs(n);
  int face;
  vec2 st;
  vec3 size = max(uPaintBoxMax - uPaintBoxMin, vec3(1e-4));
  vec3 q = clamp((p - uPaintBoxMin) / size, 0.0, 1.0);
  if (a.x >= a.y && a.x >= a.z) { face = n.x >= 0.0 ? 0 : 1; st = q.zy; }
  else if (a.y >= a.z) { face = n.y >= 0.0 ? 2 : 3; st = q.xz; }
  else { face = n.z >= 0.0 ? 4 : 5; st = q.xy; }
  vec4 r = uPaintFaces[face];
  if (r.z <= r.x) return 0.0;
  return texture(uPaintMask, mix(r.xy, r.zw, st)).r;
}

#if RICH
vec3 decode(vec3 c) {
  if (!uLinear) return c;
  return pow(max(c, vec3(0.0)), vec3(2.2));
}

// 1 in full sun, 0 in shadow; four taps of the hardware's filtered compare soften the edge.
float sunVisible(vec3 n) {
  if (!uShadowOn) return 1.0;
  float facing = max(dot(n, -uSunDirection), 0.0);
  // Pushed out along the normal, so a surface does not shadow itself.
  vec3 p = vWorld + n * (0.04 + 0.06 * (1.0 - facing));
  vec4 s = uShadowMatrix * vec4(p, 1.0);
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  float z = s.z - 0.0015;
  float o = 0.75 * uShadowTexel;
  float lit = texture(uShadowMap, vec3(s.xy + vec2(-o, -o), z)) + texture(uShadowMap, vec3(s.xy + vec2(o, -o), z)) +
              texture(uShadowMap, vec3(s.xy + vec2(-o, o), z)) + texture(uShadowMap, vec3(s.xy + vec2(o, o), z));
  return lit * 0.25;
}

// The share of the sky this point sees past the roofs over it. The shade's edge widens with
// the height under the roof, as the sky seen past the roof's edge grows; a face turned
// sideways still sees the sky at the horizon.
float skySeen(vec3 n) {
  float seen = 1.0;
  float upward = 0.4 + 0.6 * max(n.y, 0.0);
  for (int i = 0; i < uSkyShadeCount; ++i) {
    vec4 a = uSkyShadeA[i], b = uSkyShadeB[i];
    float below = a.y - vWorld.y;
    if (below <= 0.02) continue;
    vec2 d = vWorld.xz - a.xz;
    vec2 local = vec2(dot(d, b.xy), dot(d, vec2(-b.y, b.x)));
    vec2 inside = vec2(a.w, b.z) - abs(local);  // positive under the roof
    float soft = 0.15 + 0.45 * below;
    float cover = smoothstep(-soft, soft, inside.x) * smoothstep(-soft, soft, inside.y);
    seen *= 1.0 - 0.8 * cover * upward;
  }
  return seen;
}

#if LAMP_SHADOWS
// 1 where the spot's light reaches, 0 where something nearer the lamp stands in the way.
float lampVisible(mat4 m, vec2 corner, vec3 n, vec3 l, float d) {
  // Pushed out along the normal, more at grazing angles and far from the lamp, where a
  // texel of the map covers more ground.
  float facing = max(dot(n, l), 0.0);
  vec3 p = vWorld + n * (0.015 + 0.006 * d) * (2.0 - facing);
  vec4 s = m * vec4(p, 1.0);
  if (s.w <= 0.0) return 1.0;
  s.xyz /= s.w;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  float o = 0.75 * uLampShadowTexel;
  vec2 uv = clamp(corner + s.xy * 0.5, corner + vec2(o), corner + vec2(0.5 - o));
  float z = s.z - 0.0004;
#if SOFT_LAMP_SHADOWS
  float lit = texture(uLampShadowMap, vec3(uv + vec2(-o, -o), z)) + texture(uLampShadowMap, vec3(uv + vec2(o, -o), z)) +
              texture(uLampShadowMap, vec3(uv + vec2(-o, o), z)) + texture(uLampShadowMap, vec3(uv + vec2(o, o), z));
  return lit * 0.25;
#else
  return texture(uLampShadowMap, vec3(uv, z));  // the hardware's filtered compare alone
#endif
}
#endif

// Lamp i's light reaching this point, before any shadow; `l` and `d` are the way to it.
vec3 lampTerm(int i, vec3 n, out vec3 l, out float d) {
  vec3 toLamp = uLampPosition[i].xyz - vWorld;
  d = length(toLamp);
  l = toLamp / max(d, 1e-4);
  float range = uLampPosition[i].w;
  if (d >= range) return vec3(0.0);
  // Smooth to zero at the range, roughly inverse-square inside it.
  float k = clamp(1.0 - (d * d) / (range * range), 0.0, 1.0);
  float falloff = k * k / (1.0 + 0.15 * d * d);
  float cone = 1.0;
  float cosOuter = uLampDirection[i].w;
  if (cosOuter > -1.0) {
    float c = dot(-l, uLampDirection[i].xyz);
    cone = smoothstep(cosOuter, mix(cosOuter, 1.0, 0.35), c);
  }
  float facing = 0.25 + 0.75 * max(dot(n, l), 0.0);
  return uLampColor[i] * (falloff * cone * facing);
}

vec3 lampLight(vec3 n) {
  vec3 sum = vec3(0.0);
  vec3 l;
  float d;
  int first = 0;
#if LAMP_SHADOWS
  // The shadowed lamps by constant index (tile i of the atlas), so the driver reads their
  // matrices directly.
  const vec2 corners[4] = vec2[4](vec2(0.0, 0.0), vec2(0.5, 0.0), vec2(0.0, 0.5), vec2(0.5, 0.5));
  for (int i = 0; i < kMaxLampShadows; ++i) {
    if (i >= uLampShadowCount) break;
    vec3 c = lampTerm(i, n, l, d);
    if (c.r + c.g + c.b > 0.0) sum += c * lampVisible(uLampShadowMatrix[i], corners[i], n, l, d);
  }
  first = uLampShadowCount;
#endif
  for (int i = first; i < uLampCount; ++i) sum += lampTerm(i, n, l, d);
  return sum;
}
#else
vec3 decode(vec3 c) { return c; }
#endif

void main() {
  vec4 albedo = uColor;
  if (uUseTexture) albedo *= texture(uTexture, vUv);
  if (uPaintOn) {
    vec4 painted = uPaintTint;
    if (uPaintUseTexture) painted *= texture(uPaintTexture, vUv);
    albedo = mix(albedo, painted, paintAmount() * uPaintChannels);
  }
  vec3 rgb = decode(albedo.rgb);
  if (!uUnlit) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, -uSunDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = decode(uAmbient) * mix(0.35, 0.65, sky);
#if RICH
    ambient *= skySeen(n);
    if (sun > 0.0) {
      // What hides the sun (a canopy, a car) hides some of the sky too, so shade reads.
      float seen = sunVisible(n);
      sun *= seen;
      ambient *= mix(0.6, 1.0, seen);
    }
#endif
    vec3 light = ambient + decode(uSunColor) * sun * 0.8;
#if RICH
    if (uLampCount > 0) light += lampLight(n);
#endif
    rgb *= light;
  }
  rgb += decode(uEmission);
  if (uFogMode != 0) {
    float d = distance(vWorld, uCameraPosition);
    float keep;
    if (uFogMode == 1) keep = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4);
    else if (uFogMode == 2) keep = exp(-uFogParams.z * d);
    else keep = exp(-(uFogParams.z * d) * (uFogParams.z * d));
    rgb = mix(decode(uFogColor), rgb, clamp(keep, 0.0, 1.0));
  }
#if RICH
  if (uLinear) rgb = pow(max(rgb, vec3(0.0)), vec3(1.0 / 2.2));
#endif
  outColor = vec4(rgb, albedo.a);
}
)";

// Gives clip space, where x, y and z run from -1 to 1 after the divide, while the lit shader looks
// depths up in a [0,1] cube. The matrices given to that shader therefore need an extra halving and
// shift by 0.5: a caster at x = 0 here is read at 0.5 there.
const char* const kDepthVertexShader = R"(#version 330 core
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

// Empty because the depth is written by the rasteriser from gl_Position, with no colour output; it
// exists since compileProgram always wants both stages.
const char* const kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), so it is drawn as three vertices
// without any buffer, though a core context still needs a vertex array bound. Depth comes out as
// 1, the far plane, which a strict less-than test against a buffer cleared to 1 would reject.
const char* const kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// With the camera's position left out of the matrix, the unprojected far point is itself the view
// direction. Exponents below 1 make the colour change fastest near the horizon: at h = 0.25 it is
// already about 44% of the way to uTop. Each branch keeps the base of pow non-negative. Of the
// sun's two terms the first is a tight disc and the second a wide glow: 5 degrees off the sun, the
// power of 900 has fallen to about 0.03 while the power of 12 is still about 0.96.
const char* const kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;  // camera rotation only
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
  vec4 p = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  float h = dir.y;
  vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.6)) : mix(uHorizon, uBottom, pow(-h, 0.4));
  float s = max(dot(dir, -uSunDirection), 0.0);
  c += uSunColor * (pow(s, 900.0) * 1.2 + pow(s, 12.0) * 0.10);
  outColor = vec4(c, 1.0);
}
)";

}  // namespace desktop
