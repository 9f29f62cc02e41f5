#pragma once
#include <vector>

namespace render {

/// The materials' noise picture, made in code at start-up: `size`×`size` RGBA bytes that tile
/// seamlessly. r is fine grain, g broad blotches (patches, stains, worn areas), b a crack mask
/// (low on the cracks' lines), a a middle-sized noise that breaks up painted lines.
std::vector<unsigned char> MakeSurfaceGrain(int size);

}  // namespace render
