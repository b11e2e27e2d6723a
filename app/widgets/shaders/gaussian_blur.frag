#version 440
// One direction of a separable Gaussian blur: 31 taps covering three sigmas on each side.
// The result is cut to the (rounded) rectangle `inner` (pixels of the item), so the room sampled
// around the item is never drawn over its neighbours; an empty `inner` leaves it uncut (the first
// pass, which the second samples beyond the item's edges).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 tapStep;     // one fifth of a sigma along the pass, in texture coordinates
    vec2 size;        // item size in pixels
    vec4 inner;       // x, y, width, height of the rounded mask in pixels
    float radius;     // corner radius of the mask
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -15; i <= 15; ++i) {
        float x = float(i) / 5.0;
        float w = exp(-0.5 * x * x);
        sum += texture(source, qt_TexCoord0 + tapStep * float(i)) * w;
        total += w;
    }
    vec4 color = sum / total;
    if (inner.z > 0.0 && inner.w > 0.0) {
        vec2 half_ = inner.zw * 0.5;
        vec2 p = qt_TexCoord0 * size - inner.xy - half_;
        vec2 q = abs(p) - (half_ - vec2(radius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        color *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = color * qt_Opacity;
}
