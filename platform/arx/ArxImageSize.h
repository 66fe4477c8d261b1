#pragma once
// The size in pixels of an image file, read from its header (PNG, JPEG,
// BMP, GIF, TIFF); false when the file is unreadable or of another kind.

#include <string>

bool arxImageSize(const std::string& path, int& width, int& height);
