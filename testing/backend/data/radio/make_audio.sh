#!/bin/sh
# Makes the radio stand-in's audio: tone.mp3, a 4-second 440 Hz tone as a 64 kbit/s MP3 (mono,
# 44.1 kHz). The stream host sends it paced at its bit rate, over and over for a live stream.
# Needs gst-launch-1.0 (gstreamer1.0-tools) with lamemp3enc (gstreamer1.0-plugins-good).
set -eu
cd "$(dirname "$0")"
gst-launch-1.0 -q audiotestsrc num-buffers=172 samplesperbuffer=1024 freq=440 volume=0.3 \
  ! audio/x-raw,rate=44100,channels=1 ! audioconvert ! lamemp3enc target=bitrate bitrate=64 cbr=true \
  ! filesink location=tone.mp3
