/*
 * Supplies the GLSL text of the renderer's lit, depth, sky and overlay stages, each pair joined by
 * the names of its in and out variables. The strings hold no #version line, and the lit pair
 * branches on macros, so whoever compiles them must put both in front. The two lit stages need the
 * same defines, or a varying read in one has no source in the other. Attribute locations are fixed
 * in the text and must match the vertex array set-up. Colours are passed on premultiplied by
 * alpha.
 */
#include "platform/render/GlShaders.h"

namespace rwd {

const char* const GlShaders::litVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
uniform highp mat4 uViewProj;
#ifdef SHADOWS
uniform highp mat4 uShadowMatrix;
out highp vec3 vShadow;
#endif
out highp vec3 vWorld;
out mediump vec3 vNormal;
#ifdef TEXTURED
out mediump vec2 vUv;
#endif
#ifdef GLOW
out mediump vec2 vDisc;  // the mesh's own x and z: its unit disc
#endif
out mediump vec4 vColor;
void main() {
  highp vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#ifdef TEXTURED
  vUv = aUv;
#endif
#ifdef GLOW
  vDisc = aPos.xz;
#endif
  vColor = aColor * iColor;
#ifdef SHADOWS
  vShadow = (uShadowMatrix * world).xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const GlShaders::litFragment = R"(
precision mediump float;
in highp vec3 vWorld;
in mediump vec3 vNormal;
#ifdef TEXTURED
in mediump vec2 vUv;
#endif
#ifdef GLOW
in mediump vec2 vDisc;
#endif
in mediump vec4 vColor;
#ifdef SHADOWS
in highp vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform highp vec3 uShadowParams;  // texel size; the fade by distance from the camera as dist * y + z
#endif
uniform sampler2D uTex;
uniform highp vec3 uCamPos;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;  // colour times intensity; black without a sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform highp vec4 uFogParams;  // mode, start, end, density
uniform int uSpotCount;
uniform highp vec4 uSpotPos[4];  // position, range
uniform vec4 uSpotDir[4];        // direction, cos of the outer half angle
uniform vec4 uSpotColor[4];      // colour times intensity, cos of the inner half angle
out vec4 fragColor;

#ifdef SHADOWS
float sunShadow(float dist) {
  // One comparison tap: linear filtering of the depth texture blends the results of 2x2
  // texels, an edge one texel (a few centimetres behind the aircraft) wide, at a quarter of the
  // cost of four taps.
  float s = texture(uShadowMap, vShadow);
  // Shadows fade out towards the shadow distance and towards the edge of the square, and are
  // gone past either and past the far end of the map: one clamp of the larger fade, with no
  // branches (a software rasterizer runs both sides of every branch).
  highp vec2 across = abs(vShadow.xy - 0.5) * 2.0;
  float edge = max(across.x, across.y);
  float fade = max(dist * uShadowParams.y + uShadowParams.z, edge * (1.0 / 0.15) - (0.85 / 0.15));
  fade = clamp(max(fade, step(1.0, vShadow.z)), 0.0, 1.0);
  return mix(s, 1.0, fade);
}
#endif

// How much of a colour the fog leaves at a distance. The scene's fog mode is compiled in (FOG 0
// none, 1 linear, 2 exponential, 3 squared): a choice on a uniform costs every branch's work per
// pixel on a software rasterizer.
float fogKeep(highp float dist) {
#if FOG == 3
  highp float f = uFogParams.w * dist;
  return clamp(exp(-f * f), 0.0, 1.0);
#elif FOG == 2
  return clamp(exp(-uFogParams.w * dist), 0.0, 1.0);
#elif FOG == 1
  return clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
#else
  return 1.0;
#endif
}

void main() {
#ifdef GLOW
  // Added light, strongest at the disc's centre and gone at its rim; the fog swallows it far off.
  float r = clamp(1.0 - length(vDisc), 0.0, 1.0);
  fragColor = vec4(vColor.rgb * (vColor.a * r * r * fogKeep(length(uCamPos - vWorld))), 0.0);
  return;
#endif
#ifdef TEXTURED
  vec4 base = texture(uTex, vUv) * vColor;
#else
  vec4 base = vColor;  // a plain colour: the white texture would multiply it by one
#endif
  vec3 n = normalize(vNormal);
  highp vec3 toCam = uCamPos - vWorld;
  highp float dist = length(toCam);
  float ndl = max(dot(n, uSunDir), 0.0);
#ifdef SHADOWS
  ndl *= sunShadow(dist);
#endif
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * ndl;
#ifdef SPOTS
  // Only in the programs of objects a lamp reaches: a software rasterizer runs a loop's body at
  // least once even for no lamps at all, which cost a fifth of a daylight frame.
  for (int i = 0; i < uSpotCount; ++i) {
    highp vec3 d = uSpotPos[i].xyz - vWorld;
    highp float len = max(length(d), 0.0001);
    vec3 l = vec3(d / len);
    float att = clamp(1.0 - float(len / uSpotPos[i].w), 0.0, 1.0);
    float cone = smoothstep(uSpotDir[i].w, uSpotColor[i].w, dot(-l, uSpotDir[i].xyz));
    light += uSpotColor[i].rgb * (max(dot(n, l), 0.0) * att * att * cone);
  }
#endif
  vec3 color = base.rgb * light;
#ifdef SELF_ILLUM
  // The texture's own light: the surface shows at least its own colour in the dark.
  color += base.rgb;
#endif
  float alpha = 1.0;
#ifdef TRANSPARENT
  // Textures are premultiplied and base.a already holds the colour's alpha; the colour's rgb
  // still needs it to stay premultiplied.
  alpha = base.a;
  color *= vColor.a;
#endif
#if FOG != 0
  color = mix(uFogColor * alpha, color, fogKeep(dist));
#endif
  fragColor = vec4(color, alpha);
}
)";

// Reads position and model matrix from the same locations as litVertex, so the same mesh and
// instance data can feed both; renumbering one means renumbering the other.
const char* const GlShaders::depthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform highp mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

// The body is empty because depth is written without it. No texture is sampled, so the see-through
// parts of a texture still cast a solid shadow.
const char* const GlShaders::depthFragment = R"(
precision mediump float;
void main() {}
)";

// Needs no vertex buffer: IDs 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), a triangle that covers
// the whole -1..1 square. z equal to w puts it at depth 1, so against a buffer cleared to 1 the
// depth test has to let equal values pass.
const char* const GlShaders::skyVertex = R"(
out highp vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The pixel is taken back to a world point on the far plane, and the camera position subtracted to
// get the view direction. Fog fades with the sixth power of h: full strength at the horizon, 1/64
// of it at up = 0.5. The clamp of s at 0 matters because the powers are even, and a negative value
// would paint a second sun opposite the first.
const char* const GlShaders::skyFragment = R"(
precision mediump float;
in highp vec2 vNdc;
uniform highp mat4 uInvViewProj;
uniform highp vec3 uCamPos;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec4 uFogColor;  // rgb, how strongly the horizon fades into it
out vec4 fragColor;
void main() {
  highp vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(vec3(p.xyz / p.w - uCamPos));
  float up = dir.y;
  // Powers by multiplication and sqrt: software rasterisers call the C library for pow() per
  // pixel, which made the sky cost more than all the lit objects.
  vec3 c = up > 0.0 ? mix(uHorizonColor, uSkyColor, sqrt(up)) : mix(uHorizonColor, uGroundColor, sqrt(-up));
  float h = 1.0 - abs(up);
  float h2 = h * h;
  c = mix(c, uFogColor.rgb, uFogColor.a * h2 * h2 * h2);
  float s = max(dot(dir, uSunDir), 0.0);
  float s4 = s * s;
  s4 *= s4;
  float s12 = s4 * s4 * s4;
  float s1024 = s12 * s12;  // s^24
  s1024 *= s1024;           // s^48
  s1024 *= s1024;           // s^96
  s1024 *= s1024;           // s^192
  s1024 *= s1024;           // s^384
  s1024 *= s1024;           // s^768
  c += uSunColor * (s1024 * 2.0 + s12 * 0.12);
  fragColor = vec4(c, 1.0);
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 200 becomes -0.5. y is not flipped, so 0 is
// the bottom edge. Vertex colours arrive with straight alpha and are premultiplied here.
const char* const GlShaders::overlayVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out mediump vec2 vUv;
out mediump vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Both factors are premultiplied, so their product is too: a half-transparent white texel under a
// half-transparent white colour gives 0.25 in all four channels.
const char* const GlShaders::overlayFragment = R"(
precision mediump float;
in mediump vec2 vUv;
in mediump vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vUv) * vColor;
}
)";

}  // namespace rwd
