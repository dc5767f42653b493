"""Extra service information for skins; the converters share its table of
video codecs, keyed by the service information's video type."""

codec_data = {
    0: "MPEG2",
    1: "H.264",
    2: "H.263",
    3: "VC-1",
    4: "MPEG-4",
    5: "VC-1 SM",
    6: "MPEG1",
    7: "H.265",
    8: "VP8",
    9: "VP9",
}
