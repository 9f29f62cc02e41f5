#pragma once
#include <string>
#include <vector>

namespace render {

/// Pixels of the current framebuffer, RGBA, top row first.
std::vector<unsigned char> ReadFramebuffer(int width, int height);
/// Writes RGBA pixels as a PNG; false (with one log line) when the file cannot be written.
bool SavePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace render
