#pragma once
// QX5_BlocksSerializer: live blocks to code files and back.
//
// Loading a program settles level by level, one frame end per nesting level:
//   frame N (load)      top-level blocks made from their templates, spots registered,
//                       trigger stacks registered, one restore routine each
//   end of frame N      each routine sets its block's typed values and dropdown choices (the
//                       code-filled dropdowns are complete by then), drops operation blocks
//                       into their inputs and makes the body blocks, each with a routine
//   end of frame N+1    the next level ... until the deepest level is restored
//   last routine ends   OnPointerUpEnd is raised, as a pointer release would, so stacks and
//                       instructions re-derive their caches from the settled tree
// The routines run on the execution manager and end early if it goes away.
#include "engine/ref.h"
#include "engine/routine.h"
#include "persistence/qx5_block_xml.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

struct QX5_CodeFileContent;

class I_QX5_Block;
class I_QX5_ProgrammingEnv;
struct QX5_CodeFileContent;

// What LoadCode did.
struct [[nodiscard]] QX5_LoadResult {
    enum class Status {
        Loaded,     // every piece read; its blocks are being restored
        Missing,    // no file at the path; nothing changed
        Unreadable, // the file exists but could not be read; nothing changed
        Malformed,  // a piece is not a block; blocks of earlier pieces were added
        TooLarge,   // more blocks than a program may hold; nothing changed
    };
    Status status { Status::Loaded };
    // Empty when Loaded; otherwise what went wrong, quoting the path or naming the piece.
    std::string error {};
    // Top-level blocks added (templates found).
    int blocksAdded { 0 };
    // Top-level blocks left out because this game has no template of their name (a custom
    // block made elsewhere, say): saving now would lose them.
    int blocksWithoutTemplate { 0 };

    explicit operator bool() const { return status == Status::Loaded; }
};

// What SaveCode did.
struct [[nodiscard]] QX5_SaveResult {
    bool ok { false };
    // Empty when ok; otherwise quotes the path and the system's reason.
    std::string error {};
    // The system's error (no space left, no such folder, ...); none when ok.
    std::error_code code {};
};

class QX5_BlocksSerializer {
public:
    QX5_BlocksSerializer() = delete;

    // Writes every top-level block of env (after refreshing its list) to path, replacing the
    // file so that an interrupted save leaves the earlier one whole (QX5_FileSystem::ReplaceFile).
    // Fails with the file system's message when the file cannot be written.
    static QX5_SaveResult SaveCode(const std::filesystem::path& path, I_QX5_ProgrammingEnv& env);
    // Adds the program at path to env; the blocks already there stay.
    static QX5_LoadResult LoadCode(const std::filesystem::path& path, I_QX5_ProgrammingEnv& env);
    // LoadCode on text already read.
    static QX5_LoadResult LoadCodeText(std::string_view text, I_QX5_ProgrammingEnv& env);

    // The most blocks (nested blocks and operations counted) an environment may hold after a
    // load; a file that would take it past that is refused whole. The engine holds
    // World::kMaxComponentsOfOneClass (2,097,152) components of one class, and the largest
    // block brings about a dozen rect transforms, so the default leaves room for the palette,
    // menus and a child's edits on top.
    static constexpr int kDefaultMaxProgramBlocks = 100000;
    static void SetMaxProgramBlocks(int blocks);
    [[nodiscard]] static int MaxProgramBlocks();
    // The TooLarge refusal a load of content into env would meet, none when it fits: added to
    // the blocks there, or in their place when replacing. Blocks being destroyed do not count.
    [[nodiscard]] static std::optional<QX5_LoadResult> RefusalForSize(const QX5_CodeFileContent& content,
        I_QX5_ProgrammingEnv& env, bool replacing);

    // The block's fragment.
    [[nodiscard]] static std::string SerializableToXML(const QX5_SerializableBlock& serializableBlock);
    // One block's fragment read back; nothing for a piece shorter than 2 characters after
    // trimming white space.
    [[nodiscard]] static QX5_XmlResult<std::optional<QX5_SerializableBlock>> XMLToSerializable(std::string_view blockString);

    // The block with everything nested in it. Throws MissingReference for a block without a
    // layout (a broken template).
    [[nodiscard]] static QX5_SerializableBlock BlockToSerializable(I_QX5_Block& block);
    // A new top-level block of env from its template, restored over the next frame ends; none
    // when no template has that name (the block and everything in it is skipped).
    static I_QX5_Block* SerializableToBlock(const QX5_SerializableBlock* serializableBlock, I_QX5_ProgrammingEnv& env);
    // The same, taking the saved tree over instead of copying it.
    static I_QX5_Block* SerializableToBlock(QX5_SerializableBlock&& serializableBlock, I_QX5_ProgrammingEnv& env);
    // Restores a new block's inputs and body blocks at the end of its creation frame. Pass the
    // saved tree moved: the routine hands its parts on to the blocks it makes.
    static qx5::Routine C_AddInputs(qx5::Ref<I_QX5_Block> block, QX5_SerializableBlock serializableBlock,
        qx5::Ref<I_QX5_ProgrammingEnv> programmingEnv);

    // Restore routines started and not yet finished; 0 once every loaded program has settled.
    [[nodiscard]] static int PendingRestores();
};
