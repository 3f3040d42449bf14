#pragma once
// Fragment shaders of the painters (GLSL ES 1.00), for the engine's standard
// vertex shader of textured, vertex-coloured quads.
extern const char* const ScribbleShader_frag;
extern const char* const ScribblePatternShader_frag;
