#include "ScribbleShaders.h"

// A stamp takes its shape from the brush and its colour from the target
// image laid over the canvas; v_texCoord_target is the stamp's top-left
// corner in the target's pixels (y down), v_texCoord runs 0..1 over the brush.
const char* const ScribbleShader_frag = R"(#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D s_texture_brush;
uniform vec2 v_texSize_brush;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_target;
uniform vec2 v_texCoord_target;
uniform float f_alpha_value_brush;
uniform float f_alpha_value_target;
uniform int v_solid_brush;
uniform float v_solid_rate;
uniform int anti_aliasing_brush;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec2 at = (v_texCoord_target + v_texCoord * v_texSize_brush) / v_texSize_target;
    vec4 target = texture2D(s_texture_target, at);
    if (target.a < f_alpha_value_target) discard;
    vec4 colour = v_fragmentColor * target;
    if (anti_aliasing_brush == 1) colour *= brush.a;
    gl_FragColor = v_solid_brush != 0 ? colour : vec4(0.0, 0.0, 0.0, 1.0 - v_solid_rate);
}
)";

// As above, but a texel is painted only where the region map under it shows
// the stroke's region colour (the map is premultiplied, hence the colour
// scaled by the map's alpha); the colour source is a target image or one
// flat colour.
const char* const ScribblePatternShader_frag = R"(#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D s_texture_brush;
uniform vec2 v_texSize_brush;
uniform float f_alpha_value_brush;
uniform int anti_aliasing_brush;
uniform vec2 v_texCoord_target;
uniform sampler2D s_texture_pattern;
uniform vec2 v_texSize_pattern;
uniform vec4 v_pattern_color;
uniform float f_tolerance;
uniform int v_taret_type_color;
uniform vec4 v_color_target;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_target;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec2 p = v_texCoord_target + v_texCoord * v_texSize_brush;
    // Beyond the region map there is no region: clamp-to-edge would repeat
    // the border region over canvas rows the picture does not cover.
    vec2 m = p / v_texSize_pattern;
    if (m.x < 0.0 || m.x > 1.0 || m.y < 0.0 || m.y > 1.0) discard;
    vec4 mask = texture2D(s_texture_pattern, m);
    float tolerance = max(1.0 / 255.0, f_tolerance);
    vec3 off = abs(mask.rgb - v_pattern_color.rgb * mask.a);
    if (off.r > tolerance || off.g > tolerance || off.b > tolerance) discard;
    if (mask.a == 0.0) discard;
    vec4 colour;
    if (v_taret_type_color == 0) {
        vec2 q = p / v_texSize_target;
        // A colour image smaller than the map leaves the rest unpainted
        // (adding red there would show as red paint in a gold stroke).
        if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) discard;
        colour = texture2D(s_texture_target, q);
    } else {
        colour = v_color_target;
    }
    if (anti_aliasing_brush == 1) colour *= brush.a;
    colour *= mask.a;
    gl_FragColor = colour * v_fragmentColor;
}
)";
