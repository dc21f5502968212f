// Screen captures: the numbered snapshot ("shot%03d.jpg") and the half-size grab, both cropped to
// the design aspect ratio so that the margins a wider or narrower screen adds are not saved.
#pragma once
#include <string>

class Renderer;
class GfxHost;

struct CropRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const CropRect&) const = default;
};

// The snapshot's region of a W x H back buffer for a design size; empty when the design size is 0.
CropRect SnapshotCrop(int width, int height, int design_width, int design_height);

// The grab's source region and the half-size picture it is shrunk to.
struct GrabCrop {
    CropRect source;
    int outWidth = 0, outHeight = 0;
};
GrabCrop ComputeGrabCrop(int width, int height, int design_width, int design_height);

// The next free "shotNNN.jpg" in the program folder: numbered after the files there and never the
// name of an existing file.
std::string NextSnapshotPath(GfxHost& host);

// System_Snapshot: the back buffer's crop as JPEG (null name = the next numbered file).
bool SaveSnapshot(Renderer& renderer, GfxHost& host, const char* filename, int design_width, int design_height);
// System_GrabScreen: the current target's (or the back buffer's) crop at half size as JPEG.
bool GrabScreen(Renderer& renderer, const std::wstring& filename, int design_width, int design_height);

// A wide file name as UTF-8.
std::string WideToUtf8(const std::wstring& text);
