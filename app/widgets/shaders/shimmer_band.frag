#version 440
// The shimmer band laid over content in the source-atop mode: the band's colours reach only the
// content's painted pixels. Colours are premultiplied.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float bandOffset;     // the band's shift as a share of the width
    vec4 baseColor;
    vec4 highlightColor;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 content = texture(source, qt_TexCoord0);
    float t = qt_TexCoord0.x - bandOffset;
    vec4 band = t < 0.5 ? mix(baseColor, highlightColor, clamp((t - 0.1) / 0.4, 0.0, 1.0))
                        : mix(highlightColor, baseColor, clamp((t - 0.5) / 0.4, 0.0, 1.0));
    fragColor = (band * content.a + content * (1.0 - band.a)) * qt_Opacity;
}
