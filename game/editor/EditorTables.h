// The scene editor's textures and sprites: the textures the developer loaded (in the order added)
// and the sprites cut from them (by name), one table of each per program, made on first use and
// destroyed with the editor game. The tables own their textures and sprites.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/EngineTypes.h"

class Sprite;

struct EditorTexture {
    std::string name;
    std::string path;  // as loaded: relative to the game folder
    HTEXTURE texture = nullptr;
};

class EditorTextureTable {
public:
    // The table, made empty on first use.
    static EditorTextureTable& Get();
    // Clears and deletes the table (the next Get makes a new one).
    static void Destroy();

    EditorTexture* Find(const std::string& name);
    // Appends a record unless the first record with an equal name, or else an equal path, refuses
    // it with its message; a refused texture is freed at once.
    bool Add(const std::string& name, const std::string& path, HTEXTURE texture);
    // Frees every texture and empties the table.
    void Clear();
    const std::vector<std::unique_ptr<EditorTexture>>& Records() const { return records_; }

    ~EditorTextureTable();

private:
    std::vector<std::unique_ptr<EditorTexture>> records_;
};

struct EditorSprite {
    EditorSprite();
    ~EditorSprite();
    std::string name;
    std::string textureName;  // the EditorTexture it was cut from
    std::unique_ptr<Sprite> sprite;
};

class EditorSpriteTable {
public:
    static EditorSpriteTable& Get();
    static void Destroy();

    Sprite* GetSprite(const std::string& name);
    EditorSprite* Find(const std::string& name);
    // Stores the sprite under the name; nothing for a null sprite, an empty or a taken name (the
    // sprite is then deleted, as the table would have owned it).
    void Add(const std::string& name, const std::string& textureName, std::unique_ptr<Sprite> sprite);
    // Moves the record to the new name (replacing a record stored there); nothing when the name
    // stays or the table holds no entry under the record's name.
    void Rename(EditorSprite* record, const std::string& newName);
    void Clear();
    const std::map<std::string, std::unique_ptr<EditorSprite>>& Records() const { return records_; }

private:
    std::map<std::string, std::unique_ptr<EditorSprite>> records_;
};

// The editor's messages: written to the game log and handed to the panel's message line.
void ShowEditorMessage(const std::string& text);
// What the panel shows; the last message, empty when none since the last clear.
std::string& EditorMessageLine();

// The messages of the tables and their panels (UTF-8).
namespace editor_text {
inline constexpr const char* kTextureNameExists = "Такое имя текстуры уже существует!";
inline constexpr const char* kTexturePathLoaded =
    "Текстура по такому пути уже загружена!";
inline constexpr const char* kEnterName = "Введите имя!";
inline constexpr const char* kTextureNotLoaded = "Не удалось загузить текстуру!";
inline constexpr const char* kEnterSpriteName = "Введите имя спрайта!";
inline constexpr const char* kChooseTexture = "Выберете текстуру!";
inline constexpr const char* kSpriteExists = "Спрайт с таким именем существует!";
inline constexpr const char* kSpriteNotMade = "Не удалось создать спрайт!";
inline constexpr const char* kChooseSprite = "Выберете спрайт!";
inline constexpr const char* kNameEmpty = "Имя не может быть пустым!";
inline constexpr const char* kChangeSprite = "Изменить данные спрайта?";
}  // namespace editor_text
