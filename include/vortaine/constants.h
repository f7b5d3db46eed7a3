/* Named values for what the interfaces take and answer, so that a host never
 * writes 0x1907 or 27. Plain C macros: the C++ headers (<vortaine/vortaine.h>)
 * and the C header (<vortaine/vortaine_c.h>) both include this file, and it
 * can be included on its own.
 *
 * The engine speaks Windows' and OpenGL's numbers on every platform: keys are
 * Windows virtual-key codes, the message hook receives Windows message
 * numbers, music reports the multimedia control interface's codes, and the
 * upload and state slots take OpenGL enums. Every name here starts with VT_
 * so that it meets neither <windows.h> nor <GL/gl.h>. */
#ifndef VORTAINE_CONSTANTS_H
#define VORTAINE_CONSTANTS_H

/* ---- Keys: IInput.IsKeyDown and the wParam of VT_WM_KEYDOWN / VT_WM_KEYUP ---- */
/* Letters and digits are their upper-case ASCII codes: IsKeyDown('W'),
 * IsKeyDown('1'). */
#define VT_KEY_BACKSPACE 0x08
#define VT_KEY_TAB 0x09
#define VT_KEY_RETURN 0x0D
#define VT_KEY_SHIFT 0x10
#define VT_KEY_CONTROL 0x11
#define VT_KEY_ALT 0x12
#define VT_KEY_PAUSE 0x13
#define VT_KEY_CAPSLOCK 0x14
#define VT_KEY_ESCAPE 0x1B
#define VT_KEY_SPACE 0x20
#define VT_KEY_PAGEUP 0x21
#define VT_KEY_PAGEDOWN 0x22
#define VT_KEY_END 0x23
#define VT_KEY_HOME 0x24
#define VT_KEY_LEFT 0x25
#define VT_KEY_UP 0x26
#define VT_KEY_RIGHT 0x27
#define VT_KEY_DOWN 0x28
#define VT_KEY_PRINT 0x2C
#define VT_KEY_INSERT 0x2D
#define VT_KEY_DELETE 0x2E
#define VT_KEY_0 0x30       /* to VT_KEY_0 + 9 */
#define VT_KEY_A 0x41       /* to VT_KEY_A + 25 */
#define VT_KEY_NUMPAD0 0x60 /* to VT_KEY_NUMPAD0 + 9, with Num Lock on */
#define VT_KEY_MULTIPLY 0x6A
#define VT_KEY_ADD 0x6B
#define VT_KEY_SUBTRACT 0x6D
#define VT_KEY_DECIMAL 0x6E
#define VT_KEY_DIVIDE 0x6F
#define VT_KEY_F1 0x70 /* to VT_KEY_F1 + 23 (F24) */
#define VT_KEY_NUMLOCK 0x90
#define VT_KEY_SCROLLLOCK 0x91

/* ---- Messages the host's hook receives (PROC_MESSAGE), Windows numbers ---- */
#define VT_WM_SIZE 0x0005 /* lParam: client width in the low 16 bits, height in the high 16 */
#define VT_WM_CLOSE 0x0010
#define VT_WM_ACTIVATEAPP 0x001C /* wParam 1: the application became active, 0: it lost the focus */
#define VT_WM_KEYDOWN 0x0100     /* wParam: the key's VT_KEY_ code */
#define VT_WM_KEYUP 0x0101
#define VT_WM_SYSKEYDOWN 0x0104 /* with Alt held, or F10 */
#define VT_WM_SYSKEYUP 0x0105
#define VT_WM_MOUSEMOVE 0x0200 /* lParam: x in the low 16 bits, y in the high 16 (client pixels) */
#define VT_WM_LBUTTONDOWN 0x0201
#define VT_WM_LBUTTONUP 0x0202
#define VT_WM_RBUTTONDOWN 0x0204
#define VT_WM_RBUTTONUP 0x0205
#define VT_WM_MBUTTONDOWN 0x0207
#define VT_WM_MBUTTONUP 0x0208
#define VT_WM_MOUSEWHEEL 0x020A
#define VT_MM_MCINOTIFY 0x03B9 /* music: wParam is one of the VT_MCI_NOTIFY_ codes */

/* ---- Music: IOpenAL.PlayMusic / StopMusic ---- */
/* The end-of-play notification's wParam. */
#define VT_MCI_NOTIFY_SUCCESSFUL 1 /* played to its end */
#define VT_MCI_NOTIFY_SUPERSEDED 2
#define VT_MCI_NOTIFY_ABORTED 4 /* stopped or replaced before its end */
#define VT_MCI_NOTIFY_FAILURE 8 /* no audio device, or the file could not be played */
/* Results: 0 is success, anything else an error code of the multimedia
 * control interface. The common ones: */
#define VT_MCI_OK 0
#define VT_MCIERR_INVALID_DEVICE_ID 257
#define VT_MCIERR_UNRECOGNIZED_COMMAND 261
#define VT_MCIERR_CANNOT_LOAD_DRIVER 266
#define VT_MCIERR_FILE_NOT_FOUND 275

/* ---- IOpenGL mode numbers ---- */
/* SetBlending */
#define VT_BLEND_OFF 0
#define VT_BLEND_ALPHA 1     /* source alpha, one minus source alpha */
#define VT_BLEND_ADD 2       /* source alpha, one */
#define VT_BLEND_DST_ALPHA 3 /* source alpha, destination alpha */
#define VT_BLEND_KEEP 4      /* 4 and above: blending on, the blend function as it was */
/* SetCulling */
#define VT_CULL_FRONT 0 /* culling on, front faces culled */
#define VT_CULL_BACK 1  /* culling on, back faces culled */
#define VT_CULL_OFF 2
/* SetPolygonMode (front and back faces alike) */
#define VT_POLYGON_LINES 0
#define VT_POLYGON_FILLED 1
/* FogOn's mode; another value switches fog on and leaves the mode as it was */
#define VT_FOG_LINEAR 0 /* between Start and End */
#define VT_FOG_EXP 1    /* by Density */
#define VT_FOG_EXP2 2   /* by Density, squared */

/* ---- Texture managers ---- */
/* SetFilter and SetFilterGroup of every texture manager */
#define VT_FILTER_NEAREST 0
#define VT_FILTER_BILINEAR 1
#define VT_FILTER_TRILINEAR 2
#define VT_FILTER_ANISOTROPIC 3 /* trilinear, with the device's maximum anisotropy */
/* ITextureCompressed.SetCompressionHint */
#define VT_HINT_FASTEST 0
#define VT_HINT_DONT_CARE 1
#define VT_HINT_NICEST 2

/* ---- OpenGL values the slots take ---- */
/* Pixel formats of the LoadFromMemory slots (8 bits a channel). The BGR
 * orders need the device's HasBGRA. */
#define VT_GL_RGB 0x1907
#define VT_GL_RGBA 0x1908
#define VT_GL_BGR 0x80E0
#define VT_GL_BGRA 0x80E1
/* Primitives: IOpenGL.BeginPrimitive / DrawArrays, the vertex buffers' Draw
 * slots */
#define VT_GL_POINTS 0x0000
#define VT_GL_LINES 0x0001
#define VT_GL_LINE_LOOP 0x0002
#define VT_GL_LINE_STRIP 0x0003
#define VT_GL_TRIANGLES 0x0004
#define VT_GL_TRIANGLE_STRIP 0x0005
#define VT_GL_TRIANGLE_FAN 0x0006
#define VT_GL_QUADS 0x0007
/* Capabilities: IOpenGL.Enable / Disable */
#define VT_GL_CULL_FACE 0x0B44
#define VT_GL_LIGHTING 0x0B50
#define VT_GL_LIGHT0 0x4000
#define VT_GL_FOG 0x0B60
#define VT_GL_DEPTH_TEST 0x0B71
#define VT_GL_ALPHA_TEST 0x0BC0
#define VT_GL_BLEND 0x0BE2
#define VT_GL_TEXTURE_1D 0x0DE0
#define VT_GL_TEXTURE_2D 0x0DE1
#define VT_GL_TEXTURE_3D 0x806F
#define VT_GL_TEXTURE_CUBE_MAP 0x8513
#define VT_GL_NORMALIZE 0x0BA1
/* Texture environment modes: the BindUnitMode slots, and SetEnv with
 * VT_GL_TEXTURE_ENV_MODE */
#define VT_GL_TEXTURE_ENV_MODE 0x2200
#define VT_GL_MODULATE 0x2100
#define VT_GL_DECAL 0x2101
#define VT_GL_REPLACE 0x1E01
#define VT_GL_ADD 0x0104
#define VT_GL_COMBINE 0x8570

#endif
