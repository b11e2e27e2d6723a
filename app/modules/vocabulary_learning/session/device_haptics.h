#pragma once

// The learning views' haptic signals, sent to the platform's device directly, past the user's
// haptics switch. Nothing happens while no haptic service is registered.
enum class DevicePulse { light, medium, heavy };

void devicePulse(DevicePulse kind);
