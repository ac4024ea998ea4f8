/*
 * Turns two shader sources into a linked program, or into 0 plus a message that names the stage
 * that failed. BuildProgram runs both sources through Compile and then links, and each failing
 * exit first deletes the GL objects made so far.
 */
#include "platform/gl/GlProgram.h"

#include "platform/gl/Gl.h"

namespace {
GLuint Compile(GLenum _type, const std::string& _source, std::string& _log) {
    const GLuint s = glCreateShader(_type);
    const char* src = _source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    // Zeroed, so the message is just the stage name if the driver writes no log; a longer log is
    // cut to fit.
    char buf[2048] = {};
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    _log = std::string(_type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + buf;
    glDeleteShader(s);
    return 0;
}
} // namespace

unsigned gl_detail::BuildProgram(const std::string& _vertex, const std::string& _fragment,
                                 std::string& _log) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, _vertex, _log);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, _fragment, _log);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program, so these calls serve
    // both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    char buf[2048] = {};
    glGetProgramInfoLog(program, sizeof buf, nullptr, buf);
    _log = std::string("link: ") + buf;
    glDeleteProgram(program);
    return 0;
}
