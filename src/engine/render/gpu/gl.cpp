/*
 * Wraps the OpenGL ES objects a frame is drawn with in classes that make them on construction and
 * delete them on destruction, and sets the state between draws. It works through GL's current
 * bindings: constructors and updates leave their own object bound, so callers use, bind or
 * activate what they need just before drawing. Both ways of drawing add to one shared count, which
 * TakeDrawCounts reads and resets. Shader and target failures are logged and do not stop
 * construction.
 */
#include "engine/render/gl.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <utility>

#include "engine/core/log.h"

namespace render::gl {

namespace {

// Goes before each source, which so must not bring a #version line of its own: that has to come
// first. Neither of the two sampler types has a default precision.
constexpr std::string_view Preamble =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DArray;\nprecision highp sampler2DShadow;\n";
constexpr int Samples = 4;

DrawCounts counts;

// A failed compile is logged and the shader attached all the same, so the link fails as well and
// Program's constructor logs that too.
void AttachShader(GLuint program, GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const std::array texts{Preamble.data(), source.data()};
    const std::array lengths{GLint(Preamble.size()), GLint(source.size())};
    glShaderSource(shader, GLsizei(texts.size()), texts.data(), lengths.data());
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 2048> message{};
        glGetShaderInfoLog(shader, GLsizei(message.size()), nullptr, message.data());
        engine::LogError("a shader does not compile: {}", message.data());
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

GLuint MakeTexture(GLenum kind, GLint minFilter, Wrap wrap) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(kind, id);
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(kind, axis, wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    return id;
}

void BindToUnit(GLenum kind, GLuint id, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(kind, id);
}

GLuint AttachBuffer(GLenum attachment, GLenum format, int samples, int width, int height) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, id);
    return id;
}

GLuint AttachTexture(GLenum attachment, GLenum format, int width, int height) {
    const GLuint id = MakeTexture(GL_TEXTURE_2D, GL_LINEAR, Wrap::Clamp);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, id, 0);
    return id;
}

void Switch(GLenum feature, bool on) {
    on ? glEnable(feature) : glDisable(feature);
}

}  // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) : Id(glCreateProgram()) {
    AttachShader(Id, GL_VERTEX_SHADER, vertexSource);
    AttachShader(Id, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(Id);
    GLint linked = 0;
    glGetProgramiv(Id, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 2048> message{};
        glGetProgramInfoLog(Id, GLsizei(message.size()), nullptr, message.data());
        engine::LogError("a shader does not link: {}", message.data());
    }
}

Program::~Program() {
    glDeleteProgram(Id);
}

void Program::Use() const {
    glUseProgram(Id);
}

// Asks GL once for each name. A uniform the shader does not use is kept as -1, which glUniform
// ignores, so setting it does nothing.
int Program::Location(std::string_view name) {
    auto known = Locations.find(name);
    if (known == Locations.end()) {
        known = Locations.emplace(name, glGetUniformLocation(Id, std::string(name).c_str())).first;
    }
    return known->second;
}

// glUniform writes to the program in use, whichever that is, so Use has to come before Set.
void Program::Set(std::string_view name, int value) {
    glUniform1i(Location(name), value);
}

void Program::Set(std::string_view name, float value) {
    glUniform1f(Location(name), value);
}

void Program::Set(std::string_view name, engine::Vec2 value) {
    glUniform2fv(Location(name), 1, &value.x);
}

void Program::Set(std::string_view name, engine::Vec3 value) {
    glUniform3fv(Location(name), 1, &value.x);
}

void Program::Set(std::string_view name, engine::Vec4 value) {
    glUniform4fv(Location(name), 1, &value.x);
}

void Program::Set(std::string_view name, const engine::Mat4& value) {
    Set(name, std::span(&value, 1));
}

void Program::Set(std::string_view name, std::span<const engine::Vec4> values) {
    glUniform4fv(Location(name), GLsizei(values.size()), reinterpret_cast<const float*>(values.data()));
}

void Program::Set(std::string_view name, std::span<const engine::Mat4> values) {
    glUniformMatrix4fv(Location(name), GLsizei(values.size()), GL_FALSE, reinterpret_cast<const float*>(values.data()));
}

Texture::Texture(const Image& image, Filter filter, Wrap wrap)
    : Id(MakeTexture(GL_TEXTURE_2D, filter == Filter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, wrap)),
      Filtering(filter) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Update(0, 0, image);
}

Texture::~Texture() {
    glDeleteTextures(1, &Id);
}

void Texture::Update(int x, int y, const Image& image) {
    if (image.Pixels.empty()) return;
    glBindTexture(GL_TEXTURE_2D, Id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    if (Filtering == Filter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Bind(int unit) const {
    BindToUnit(GL_TEXTURE_2D, Id, unit);
}

// Blending between mipmaps would double what a software rasteriser pays for each pixel.
TextureArray::TextureArray(int size, int layers, Wrap wrap)
    : Id(MakeTexture(GL_TEXTURE_2D_ARRAY, GL_LINEAR_MIPMAP_NEAREST, wrap)) {
    // As many levels as it takes to halve down to one pixel: 128 has a bit width of 8, for 128,
    // 64, 32, 16, 8, 4, 2 and 1.
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, int(std::bit_width(unsigned(size))), GL_RGBA8, size, size, layers);
}

TextureArray::~TextureArray() {
    glDeleteTextures(1, &Id);
}

void TextureArray::Update(int layer, const Image& image) {
    if (image.Pixels.empty()) return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, Id);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, image.Width, image.Height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.Pixels.data());
    // Left to the next Bind, so that painting many layers in a row remakes the mipmaps once.
    HasStaleMipmaps = true;
}

void TextureArray::Bind(int unit) {
    BindToUnit(GL_TEXTURE_2D_ARRAY, Id, unit);
    if (std::exchange(HasStaleMipmaps, false)) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
}

// Attributes take locations from 0 in the order given and lie interleaved as floats. Sizes {3, 3,
// 4, 4, 2, 3} make 19 floats, a stride of 76 bytes, with offsets 0, 12, 24, 40, 56 and 64, so a
// vertex struct has to have just that order and no padding.
Geometry::Geometry(std::initializer_list<int> attributeSizes) {
    glGenVertexArrays(1, &Layout);
    glGenBuffers(1, &VertexBuffer);
    glGenBuffers(1, &IndexBuffer);
    glBindVertexArray(Layout);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
    const auto stride = GLsizei(std::accumulate(attributeSizes.begin(), attributeSizes.end(), 0) * sizeof(float));
    GLuint location = 0;
    size_t offset = 0;
    for (const int size : attributeSizes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += size * sizeof(float);
    }
}

Geometry::~Geometry() {
    glDeleteVertexArrays(1, &Layout);
    glDeleteBuffers(1, &VertexBuffer);
    glDeleteBuffers(1, &IndexBuffer);
}

void Geometry::UploadBytes(std::span<const std::byte> vertices, std::span<const uint32_t> indices) {
    // A buffer filled a second time is one that changes every frame.
    const GLenum usage = IndexCount == 0 ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    // The vertex array remembers its index buffer, so binding it is enough for the indices; the
    // GL_ARRAY_BUFFER binding is not part of it and has to be made again.
    glBindVertexArray(Layout);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
    // Decides the usage of the next upload too: after one without indices, the next counts as the
    // first again.
    IndexCount = indices.size();
}

void Geometry::Draw(size_t firstIndex, size_t indexCount) const {
    if (indexCount == 0) return;
    glBindVertexArray(Layout);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
    ++counts.DrawCalls;
    counts.Triangles += int(indexCount / 3);
}

// Leaves the new framebuffer bound, so the target in use before has to be activated again.
Target::Target(int width, int height, Kind kind) : Width(width), Height(height), Type(kind) {
    glGenFramebuffers(1, &Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    switch (kind) {
        case Kind::Color:
            TextureId = AttachTexture(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height);
            DepthBuffer = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, 0, width, height);
            break;
        case Kind::Multisampled:
            ColorBuffer = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, Samples, width, height);
            DepthBuffer = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, Samples, width, height);
            break;
        case Kind::ShadowMap:
            TextureId = AttachTexture(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16, width, height);
            // Makes a sampler2DShadow lookup return the result of a comparison. Without it a depth
            // texture with linear filtering counts as incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            break;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::LogError("cannot draw to a picture of {}x{}", width, height);
    }
}

Target::~Target() {
    glDeleteFramebuffers(1, &Framebuffer);
    glDeleteTextures(1, &TextureId);
    glDeleteRenderbuffers(1, &ColorBuffer);
    glDeleteRenderbuffers(1, &DepthBuffer);
}

void Target::Activate() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, Width, Height);
}

void Target::BindTexture(int unit) const {
    BindToUnit(GL_TEXTURE_2D, TextureId, unit);
}

// Blits equal rectangles, as ES 3 requires of a multisampled source, so other needs the same size
// and colour format. Drawing afterwards goes to other, with the viewport left as it was.
void Target::ResolveTo(const Target& other) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.Framebuffer);
    glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// GL's first row is the lowest, so rows are swapped about the middle: of 54, row 0 with 53 up to
// 26 with 27. A multisampled target cannot be read this way and has to be resolved first.
Image Target::Read() const {
    Image image(Width, Height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    for (int y = 0; y < Height / 2; ++y) {
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + Width, &image.At(0, Height - 1 - y));
    }
    return image;
}

// Sets every state it governs on each call, so none of them carries over from the last draw.
// Premultiplied adds the source colour whole and keeps 1 - alpha of what is there, so a source
// with alpha 0 purely adds; Alpha scales the colour by its alpha first.
void SetState(Blend blend, Depth depth, Cull cull) {
    Switch(GL_BLEND, blend != Blend::Off);
    glBlendFuncSeparate(blend == Blend::Alpha ? GL_SRC_ALPHA : GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, depth != Depth::Off);
    // With GL_LESS the first of two surfaces at the same depth stays, with GL_LEQUAL the last one
    // wins; the order of draws has to suit.
    glDepthFunc(depth == Depth::NearerAndWrite ? GL_LESS : GL_LEQUAL);
    glDepthMask(depth == Depth::TestAndWrite || depth == Depth::NearerAndWrite);
    Switch(GL_CULL_FACE, cull != Cull::Off);
    glFrontFace(GL_CW);  // Space is left-handed.
    glCullFace(cull == Cull::Front ? GL_FRONT : GL_BACK);
}

void SetScissor(int x, int y, int width, int height) {
    glEnable(GL_SCISSOR_TEST);
    // A negative size is an error in GL; as 0 it lets nothing be drawn.
    glScissor(x, y, std::max(width, 0), std::max(height, 0));
}

void ClearScissor() {
    glDisable(GL_SCISSOR_TEST);
}

void ClearColor(engine::Vec4 color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Finish() {
    glFinish();
}

void ClearDepth() {
    // glClear obeys the depth mask, so after a state that does not write depth it would clear
    // nothing. It obeys the scissor too.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ActivateWindow(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

// No vertex data is bound, so the vertex shader has to work out the three corners itself.
void DrawScreenTriangle() {
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counts.DrawCalls;
    ++counts.Triangles;
}

bool IsSoftware() {
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

// Calling this and dropping the result keeps draws that are not part of a frame out of its counts.
DrawCounts TakeDrawCounts() {
    return std::exchange(counts, {});
}

}  // namespace render::gl
