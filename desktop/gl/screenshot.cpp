// Back-buffer read-back and PNG encoding.
#include "desktop/gl/screenshot.h"

#include <stb_image_write.h>

#include <vector>

#include "desktop/gl/driver_scope.h"
#include "desktop/gl/gl.h"

namespace desktop {

bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "nothing to capture: the window has no size";
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  {
    DriverScope driver;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  // The screenshot is opaque whatever alpha the UI left in the buffer.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  stbi_flip_vertically_on_write(1);  // GL rows start at the bottom
  if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
    error = "cannot write '" + file.string() + "'";
    return false;
  }
  return true;
}

}  // namespace desktop
