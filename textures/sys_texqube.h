// TTextureQube: the cube-map manager. A cube map is made of six faces, from
// files or memory, in the order +X, -X, +Y, -Y, +Z, -Z; each cube keeps one
// further texture name reserved per face. Lookups are plain walks of the
// table (no name cache) and answer 0 when nothing matches.
#ifndef VT_TEXTURES_SYS_TEXQUBE_H
#define VT_TEXTURES_SYS_TEXQUBE_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "textures/u_textable.h"
#include "vortaine/textureqube.h"

namespace vt {

const int kCubeFaces = 6;

struct TQTexRec {
  uint32_t ID;
  uint32_t FaceIDs[kCubeFaces];  // reserved names; no image stands behind them
  TBool MipMap;
  int32_t Group;
  TText Name;
};

// The decoders' limits for a face: GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB caps each side.
TImageOptions DeviceCubeOptions();

class TTextureQube final : public TInterfacedObject<ITextureQube> {
 public:
  TTextureQube();
  ~TTextureQube() override;

  uint32_t VT_CALL LoadFromMemory(const void* const* faces, int32_t lastFace, int32_t width, int32_t height,
                                  uint16_t format, TBool mipMap, TBool clamp, PText name, int32_t group) override;
  uint32_t VT_CALL LoadFromFiles(const PText* fileNames, int32_t lastFileName, TBool mipMap, TBool clamp, int32_t group,
                                 PText name) override;
  uint32_t VT_CALL FindByName(PText name) override;
  uint32_t VT_CALL FacePosXByName(PText name) override { return FaceByName(name, 0); }
  uint32_t VT_CALL FaceNegXByName(PText name) override { return FaceByName(name, 1); }
  uint32_t VT_CALL FacePosYByName(PText name) override { return FaceByName(name, 2); }
  uint32_t VT_CALL FaceNegYByName(PText name) override { return FaceByName(name, 3); }
  uint32_t VT_CALL FacePosZByName(PText name) override { return FaceByName(name, 4); }
  uint32_t VT_CALL FaceNegZByName(PText name) override { return FaceByName(name, 5); }
  uint32_t VT_CALL FacePosX(uint32_t id) override { return FaceOf(id, 0); }
  uint32_t VT_CALL FaceNegX(uint32_t id) override { return FaceOf(id, 1); }
  uint32_t VT_CALL FacePosY(uint32_t id) override { return FaceOf(id, 2); }
  uint32_t VT_CALL FaceNegY(uint32_t id) override { return FaceOf(id, 3); }
  uint32_t VT_CALL FacePosZ(uint32_t id) override { return FaceOf(id, 4); }
  uint32_t VT_CALL FaceNegZ(uint32_t id) override { return FaceOf(id, 5); }
  void VT_CALL Delete(uint32_t id) override;
  void VT_CALL FreeGroup(int32_t group) override;
  void VT_CALL Enable() override;
  void VT_CALL Disable() override;
  void VT_CALL Bind(uint32_t id) override;
  void VT_CALL BindUnit(uint32_t id, uint8_t unit) override;
  void VT_CALL BindUnitMode(uint32_t id, uint8_t unit, uint16_t envMode) override;
  void VT_CALL Unbind() override;
  void VT_CALL UnbindUnit(uint16_t unit) override;
  void VT_CALL TexGenOn(TBool reflection) override;
  void VT_CALL TexGenOff() override;
  void VT_CALL SetFilterGroup(uint8_t mode, int32_t group) override;
  void VT_CALL SetFilter(uint8_t mode, uint32_t id) override;

  const std::vector<TQTexRec>& Table() const { return Cubes; }

 private:
  uint32_t Make(const void* const* faces, int32_t width, int32_t height, uint16_t format, TBool mipMap, TBool clamp,
                const TText& name, int32_t group);
  uint32_t LoadFiles(const PText* fileNames, TBool mipMap, TBool clamp, int32_t group, const TText& name);
  const TQTexRec* Named(PText name) const;
  const TQTexRec* WithID(uint32_t id) const;
  uint32_t FaceByName(PText name, int face) const;
  uint32_t FaceOf(uint32_t id, int face) const;
  void RemoveAt(size_t index);

  std::vector<TQTexRec> Cubes;
};

}  // namespace vt

#endif
