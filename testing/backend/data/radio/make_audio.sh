#!/bin/sh
# Makes the radio stand-in's audio, a 4-second 440 Hz tone (mono, 44.1 kHz) three times: tone.mp3
# as a 64 kbit/s MP3, tone.aac as 64 kbit/s AAC in ADTS frames (what an ".aacp" station sends),
# tone.ts as that AAC in an MPEG transport stream (the segment of the HLS stream). The stream host
# sends the first two paced at their bit rate, over and over for a live stream.
# Needs gst-launch-1.0 (gstreamer1.0-tools) with lamemp3enc (gstreamer1.0-plugins-good) and
# voaacenc (gstreamer1.0-plugins-bad).
set -eu
cd "$(dirname "$0")"
tone() {
  gst-launch-1.0 -q audiotestsrc num-buffers=172 samplesperbuffer=1024 freq=440 volume=0.3 \
    ! audio/x-raw,rate=44100,channels=1 ! audioconvert ! "$@"
}
tone lamemp3enc target=bitrate bitrate=64 cbr=true ! filesink location=tone.mp3
tone voaacenc bitrate=64000 ! aacparse ! audio/mpeg,stream-format=adts ! filesink location=tone.aac
tone voaacenc bitrate=64000 ! aacparse ! mpegtsmux ! filesink location=tone.ts
