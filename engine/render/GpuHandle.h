#pragma once

namespace engine {

// The name of a GL object (texture, framebuffer, program) as the layers above the renderer hold
// it, without the GL API; 0 names none.
using GpuHandle = unsigned int;
// A uniform's location in a linked program; -1: the program has no such uniform.
using UniformLocation = int;

}  // namespace engine
