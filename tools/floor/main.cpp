// The floor: the least that any renderer has to do to draw a given number of skinned, lit, textured triangles on this
// machine's graphics device. It shares no code with the game, so that the game's frame can be held against it.
//
// kdfloor --triangles N [--width W --height H]
// Each number read from standard input draws that many frames, and prints a line for each: its wall time and the
// process's CPU time, in milliseconds. It ends at the end of its input.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The figures stand in two rows of ten, which MakeScene spells out as i % 10 and i / 10, so a
// change here has to be matched there.
constexpr int Figures = 20;
constexpr int Around = 16;  ///< Sides of a figure's body.
constexpr int WarmUpFrames = 5;
// Kept a multiple of 64, the repeat of the brick pattern in both directions, so that the courses
// meet without a seam where the texture wraps.
constexpr int TextureSize = 256;

// Every triangle is skinned by two bones and lit at its vertices, as small and finely divided meshes are; each pixel
// takes one texture sample.
constexpr const char* VertexShader = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aSkin;
uniform mat4 uWorldToClip;
uniform mat4 uBones[2];
uniform vec3 uToSun;
out vec2 vUv;
out vec3 vLit;
void main() {
    mat4 pose = uBones[int(aSkin.x)] * (1.0 - aSkin.z) + uBones[int(aSkin.y)] * aSkin.z;
    vec3 normal = normalize(mat3(pose) * aNormal);
    vUv = aUv;
    vLit = mix(vec3(0.25, 0.22, 0.2), vec3(0.45, 0.5, 0.6), normal.y * 0.5 + 0.5) +
           vec3(1.0, 0.9, 0.75) * max(dot(normal, uToSun), 0.0);
    gl_Position = uWorldToClip * (pose * vec4(aPosition, 1.0));
}
)";

// The version directive has to come first in the source, so the raw string opens right on it. The
// names and types of the inputs have to match the vertex shader's outputs, or the program does not
// link.
constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec3 vLit;
out vec4 oColor;
void main() { oColor = vec4(texture(uTexture, vUv).rgb * vLit, 1.0); }
)";

// Tightly packed floats, 44 bytes in all. The order of the fields answers to the shader's
// locations 0 to 3 through the attribute table in Upload, so a field added here needs its place in
// both.
struct Vertex {
    glm::vec3 Position, Normal;
    glm::vec2 Uv;
    glm::vec3 Skin;  ///< Two bones, and the share of the second.
};

// The vectors stay in use after Upload: drawing reads the index count from them, and the point
// that each figure bends about.
struct Mesh {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    size_t FigureIndices = 0;  ///< The figures come first, then the wall.
    GLuint Layout = 0;

    /// A grid of `columns` by `rows` quads between two corners of a rectangle that faces -z.
    void AddWall(glm::vec2 low, glm::vec2 high, float depth, int columns, int rows) {
        const auto first = uint32_t(Vertices.size());
        for (int y = 0; y <= rows; ++y) {
            for (int x = 0; x <= columns; ++x) {
                const glm::vec2 at = glm::mix(low, high, glm::vec2(float(x) / columns, float(y) / rows));
                // Half the position serves as the texture coordinate, so the bricks repeat every 2
                // units whatever the grid's division. The zero skin ties the wall wholly to bone
                // 0.
                Vertices.push_back({{at, depth}, {0, 0, -1}, at / 2.f, {0, 0, 0}});
            }
        }
        AddQuads(first, columns, rows);
    }

    /// A column of `rings` rings that bends at its middle: the lower half follows bone 0, the upper one bone 1.
    void AddFigure(glm::vec3 foot, float radius, float height, int rings) {
        const auto first = uint32_t(Vertices.size());
        for (int ring = 0; ring <= rings; ++ring) {
            const float up = float(ring) / rings;
            // The last side repeats the place of side 0 but has a u of 2 instead of 0. Without
            // this extra vertex the final strip would run the texture backwards around the body.
            for (int side = 0; side <= Around; ++side) {
                const float angle = float(side) / Around * 6.2831853f;
                const glm::vec3 normal(std::cos(angle), 0, std::sin(angle));
                // Up to 0.4 of the height a vertex follows bone 0 alone and from 0.6 on bone 1
                // alone. Between them the share eases over: 0.45 gives about 0.16, and 0.5 gives
                // 0.5.
                const float share = glm::smoothstep(0.4f, 0.6f, up);
                Vertices.push_back({foot + normal * radius + glm::vec3(0, up * height, 0), normal,
                                    {float(side) / Around * 2, up * 2}, {0, 1, share}});
            }
        }
        AddQuads(first, Around, rings);
    }

    // Expects (columns + 1) * (rows + 1) vertices from `first` on, row by row. With 16 columns a
    // row has 17 vertices, so the quad at x 2, y 1 has corner 19 and gives triangles 19, 36, 20
    // and 20, 36, 37. Both have the same winding, which face culling depends on.
    void AddQuads(uint32_t first, int columns, int rows) {
        const int across = columns + 1;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                const uint32_t corner = first + uint32_t(y * across + x);
                for (const uint32_t index : {corner, corner + across, corner + 1, corner + 1, corner + across,
                                             corner + across + 1}) {
                    Indices.push_back(index);
                }
            }
        }
    }

    // Needs a current context. The vertex array is bound before the rest because it records the
    // index buffer and the attribute pointers, so drawing has to bind nothing but Layout.
    void Upload() {
        GLuint buffers[2];
        glGenVertexArrays(1, &Layout);
        glGenBuffers(2, buffers);
        glBindVertexArray(Layout);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(Vertices.size() * sizeof(Vertex)), Vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(Indices.size() * sizeof(uint32_t)), Indices.data(),
                     GL_STATIC_DRAW);
        const std::array<std::pair<int, size_t>, 4> attributes{{{3, offsetof(Vertex, Position)},
                                                                {3, offsetof(Vertex, Normal)},
                                                                {2, offsetof(Vertex, Uv)},
                                                                {3, offsetof(Vertex, Skin)}}};
        for (GLuint i = 0; i < attributes.size(); ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, attributes[i].first, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(attributes[i].second));
        }
    }
};

// Goes to stderr, so that whoever reads the timings from stdout never meets a message among them.
[[noreturn]] void Fail(const std::string& message) {
    fmt::print(stderr, "kdfloor: {}\n", message);
    std::exit(EXIT_FAILURE);
}

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // A longer log is cut to fit, with its terminating zero inside the array.
        std::array<char, 2048> message{};
        glGetShaderInfoLog(shader, GLsizei(message.size()), nullptr, message.data());
        Fail(fmt::format("a shader does not compile: {}", message.data()));
    }
    return shader;
}

GLuint MakeProgram() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, VertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, FragmentShader));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) Fail("the shaders do not link");
    return program;
}

/// Bricks of two shades with a speckle, mipmapped as the game's surfaces are.
void MakeTexture() {
    // Tight RGBA rows, four bytes to a pixel, as glTexImage2D reads them below.
    std::vector<uint8_t> pixels(TextureSize * TextureSize * 4);
    for (int y = 0; y < TextureSize; ++y) {
        for (int x = 0; x < TextureSize; ++x) {
            // Courses are 32 pixels high and bricks 64 wide, with 3 pixels of mortar. Odd courses
            // shift by half a brick: at y 40 the course is 1, so the upright joint falls at x 32
            // to 34.
            const bool mortar = y % 32 < 3 || (x + (y / 32 % 2) * 32) % 64 < 3;
            // Gives 0 to 30, so the brightest brick channel reaches 150 and stays within a byte.
            const int speckle = int((x * 7919 + y * 104729) % 31);
            uint8_t* pixel = &pixels[(y * TextureSize + x) * 4];
            pixel[0] = uint8_t(mortar ? 150 : 120 + speckle);
            pixel[1] = uint8_t(mortar ? 145 : 80 + speckle);
            pixel[2] = uint8_t(mortar ? 140 : 60 + speckle);
            pixel[3] = 255;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The texture stays bound to unit 0, which is where the shader's sampler looks, as its uniform
    // is never set.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TextureSize, TextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Leaves the framebuffer bound, so all later drawing lands in it and not in the window.
void MakeTarget(int width, int height) {
    GLuint framebuffer = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Fail("cannot draw off screen");
    glViewport(0, 0, width, height);
}

/// Half of the triangles in a wall that fills the picture, half in figures standing before it.
Mesh MakeScene(int triangles, float aspect) {
    Mesh mesh;
    // A ring takes 2 * Around = 32 triangles. For 100000 triangles this is 50000 / 20 / 32 = 78
    // rings, thus 49920 triangles in the figures. At least one ring is kept, so a tiny request
    // still draws 640 of them.
    const int rings = std::max(triangles / 2 / Figures / (2 * Around), 1);
    for (int i = 0; i < Figures; ++i) {
        const float x = (float(i % 10) - 4.5f) * 1.1f * aspect, z = 6.f + float(i / 10) * 3;
        mesh.AddFigure({x, -2.2f, z}, 0.35f, 3.2f, rings);
    }
    mesh.FigureIndices = mesh.Indices.size();
    const int figureTriangles = int(mesh.Indices.size() / 3);
    // Chooses rows so that columns come to about rows * aspect, which keeps the quads nearly
    // square. In the example at 16:9, 50080 triangles remain, giving 118 rows and 212 columns, and
    // 99952 triangles in all. The lower bounds keep one quad when the figures have used up the
    // request.
    const int rows = std::max(int(std::sqrt(std::max(triangles - figureTriangles, 2) / 2.f / aspect)), 1);
    const int columns = std::max((triangles - figureTriangles) / 2 / rows, 1);
    // At depth 20 a 60 degree view reaches about 11.5 up and down, so 13 covers the picture with
    // some to spare.
    mesh.AddWall({-13 * aspect, -13}, {13 * aspect, 13}, 20, columns, rows);
    return mesh;
}

double Milliseconds(std::chrono::steady_clock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

// Counts the time of all the process's threads, so it can exceed the wall time when a driver works
// on several.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int triangles = 0, width = 1280, height = 720;
    // Options come in pairs. A last word without a partner is not looked at, and a value that is
    // no number becomes 0, which the check below turns into the usage message.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option != "--triangles" && option != "--width" && option != "--height") Fail("unknown option " + option);
        (option == "--triangles" ? triangles : option == "--width" ? width : height) = std::atoi(argv[i + 1]);
    }
    if (triangles <= 0 || width <= 0 || height <= 0) Fail("usage: kdfloor --triangles N [--width W --height H]");

    if (SDL_VideoInit("offscreen") != 0) Fail(SDL_GetError());
    // The attributes take effect when the window and context are created, so they have to be set
    // before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The window serves only to carry the context; its size has no bearing on the picture.
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) Fail(SDL_GetError());

    const float aspect = float(width) / float(height);
    Mesh mesh = MakeScene(triangles, aspect);
    mesh.Upload();
    const GLuint program = MakeProgram();
    glUseProgram(program);
    MakeTexture();
    MakeTarget(width, height);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // Space is left-handed.
    const glm::mat4 worldToClip = glm::perspective(glm::radians(60.f), aspect, 0.3f, 200.f) *
                                  glm::lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // Uniforms go to the program in use, so this has to follow glUseProgram.
    glUniformMatrix4fv(glGetUniformLocation(program, "uWorldToClip"), 1, GL_FALSE, &worldToClip[0][0]);
    // Made unit length because the shader takes the plain dot product with the normal as the
    // light's strength.
    glUniform3fv(glGetUniformLocation(program, "uToSun"), 1, &glm::normalize(glm::vec3(0.4f, 0.7f, -0.6f))[0]);
    const GLint bones = glGetUniformLocation(program, "uBones");
    // Divides without remainder, as all figures have the same number of rings.
    const size_t perFigure = mesh.FigureIndices / Figures;

    int frame = 0;
    const auto draw = [&] {
        glClearColor(0.3f, 0.35f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindVertexArray(mesh.Layout);
        // Nearest first, so that each pixel is shaded about once.
        for (int i = 0; i <= Figures; ++i) {
            // The figure's number shifts the phase, so they do not sway in step. The swing stays
            // within 0.3 radians.
            const float sway = std::sin(float(frame) * 0.1f + float(i)) * 0.3f;
            std::array<glm::mat4, 2> pose{glm::mat4(1), glm::mat4(1)};
            if (i < Figures) {
                // A figure's first index names a vertex of its lowest ring. Its x and z are kept,
                // and the height becomes the middle of the body: -2.2 + 3.2 / 2 = -0.6.
                const glm::vec3 waist = mesh.Vertices[mesh.Indices[i * perFigure]].Position * glm::vec3(1, 0, 1) +
                                        glm::vec3(0, -0.6f, 0);
                // Read from the right: moves the waist to the origin, turns there and moves back,
                // so the upper half bends without leaving the lower one.
                pose[1] = glm::translate(glm::mat4(1), waist) * glm::rotate(glm::mat4(1), sway, {0, 0, 1}) *
                          glm::translate(glm::mat4(1), -waist);
            }
            glUniformMatrix4fv(bones, 2, GL_FALSE, &pose[0][0][0]);
            // The pass after the last figure starts at FigureIndices and takes all that is left,
            // the wall, with both bones at rest.
            const size_t first = i * perFigure, count = i < Figures ? perFigure : mesh.Indices.size() - first;
            glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(first * sizeof(uint32_t)));
        }
        // Waits until the device has finished, so that the measured time holds the drawing itself
        // and not just the handing over of commands.
        glFinish();
        ++frame;
    };
    // Drivers often put off work until the first draws; these frames take that cost untimed.
    for (int i = 0; i < WarmUpFrames; ++i) draw();
    // Reports what the scene really holds, which rounding makes differ from the number asked for.
    fmt::print("triangles {}\n", mesh.Indices.size() / 3);
    std::fflush(stdout);

    // Also ends at input that is no number. Zero or less draws nothing and prints nothing.
    for (int frames = 0; std::cin >> frames;) {
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = CpuMilliseconds();
            draw();
            fmt::print("{} {}\n", Milliseconds(std::chrono::steady_clock::now() - start),
                       CpuMilliseconds() - startCpu);
        }
        // Lets a caller on a pipe read the whole batch before it sends the next number.
        std::fflush(stdout);
    }
    return 0;
}
