/*
 * Looks up the English and Chinese help sentences of a block by its template name. The table is
 * built at the first lookup and stays unchanged afterwards, so FindBlockHelp can hand out pointers
 * into it. BlockHelpTip is the user here: it strips the folder from an entry's template path, asks
 * for the help, and picks the language with BlockHelp::In.
 */
#include "studio/block_help.h"

#include <map>

namespace {

using HelpTable = std::map<std::string_view, BlockHelp, std::less<>>;

// Built inside the function, on the first call, so it does not depend on the order in which
// globals of different files are initialised. It lives until the program ends. Keys and sentences
// are views of string literals, which last as long, so no text is copied; a view of a temporary
// string put in here would dangle.
const HelpTable& Table()
{
    // Each key must equal the template name exactly, with its spaces and capitals, or the block
    // shows no tip. Of two entries with the same key the map keeps the first and drops the second
    // without an error. In each pair English comes first and Chinese second, following the member
    // order of BlockHelp; both have the same type, so swapped sentences still compile. Sentences
    // need to be short, since the tip has a fixed size. The examples state results, such as 8 / 2
    // giving 4 or division by 0 giving 0, so they must change along with what a block does.
    static const HelpTable table {
        { "Block Ins WhenPlayClicked", { "Starts the blocks under it when you press Play.", "按下播放键时，运行它下面的积木。" } },
        { "Block Ins WhenKeyPressed",
            { "Runs the blocks under it while you hold a key, for example Space.", "按住某个键（比如空格键）时，运行它下面的积木。" } },
        { "Block Ins WhenJoystickKeyPressed",
            { "Runs the blocks under it while you hold a button of the pad, for example A.", "按住手柄上的某个按钮（比如 A）时，运行它下面的积木。" } },

        { "Block Ins If", { "Runs the blocks inside only if the answer is yes, for example if 5 > 3.", "只有条件成立时（比如 5 > 3）才运行里面的积木。" } },
        { "Block Ins IfElse",
            { "Runs the first blocks if the answer is yes, the blocks under else if it is no.", "条件成立时运行第一组积木，否则运行“否则”下面的积木。" } },
        { "Block Ins Repeat", { "Runs the blocks inside again and again, for example 10 times.", "把里面的积木重复运行几次，比如 10 次。" } },
        { "Block Ins RepeatUntil",
            { "Runs the blocks inside again and again until the answer is yes.", "一直重复运行里面的积木，直到条件成立。" } },
        { "Block Ins RepeatForever", { "Runs the blocks inside again and again until you press Stop.", "一直重复运行里面的积木，直到按下停止键。" } },
        { "Block Ins Wait", { "Waits a moment before the next block, for example 1 second.", "等一会儿再运行下一块积木，比如等 1 秒。" } },
        { "Block Ins BreakLoop", { "Stops the loop it is in and goes on after it.", "跳出所在的循环，继续运行循环后面的积木。" } },

        { "Block Ins MoveForward", { "Flies the ship forward, for example 1 step.", "让飞船向前飞，比如飞 1 步。" } },
        { "Block Ins SlideForward", { "Glides the ship forward smoothly, for example 1 step.", "让飞船平稳地向前滑行，比如滑 1 步。" } },
        { "Block Ins TurnDirection", { "Turns the ship to the left or to the right.", "让飞船向左转或向右转。" } },
        { "Block Ins RotateAxis", { "Spins the ship about an axis, for example the Y axis by 90 degrees.", "让飞船绕一个轴旋转，比如绕 Y 轴转 90 度。" } },
        { "Block Ins TranslateToPosition",
            { "Puts the ship at a place, for example x 0, y 0, z 0 is the middle.", "把飞船放到一个位置，比如 x 0、y 0、z 0 就是中间。" } },
        { "Block Cst LookAtAndMove", { "Points the ship up, down, left or right and flies, for example 1 step.", "让飞船朝上、下、左或右，然后飞，比如飞 1 步。" } },

        { "Block Ins ChangeColor", { "Paints the ship in a colour, for example red.", "给飞船换一种颜色，比如红色。" } },
        { "Block Ins SpacecraftShoot", { "Makes the ship shoot a laser.", "让飞船发射一束激光。" } },
        { "Block Ins PlaySound", { "Plays a sound, for example Laser.", "播放一个声音，比如激光声。" } },

        { "Block Op Sum", { "Adds two numbers: 2 + 3 gives 5.", "把两个数相加：2 + 3 得 5。" } },
        { "Block Op Subtract", { "Takes one number away from another: 5 - 2 gives 3.", "用一个数减去另一个数：5 - 2 得 3。" } },
        { "Block Op Multiply", { "Multiplies two numbers: 4 * 2 gives 8.", "把两个数相乘：4 * 2 得 8。" } },
        { "Block Op Divide", { "Shares a number into equal parts: 8 / 2 gives 4. Dividing by 0 gives 0.", "把一个数平均分：8 / 2 得 4。除以 0 得 0。" } },
        { "Block Op Remainder", { "What is left over after dividing: 7 mod 3 gives 1.", "除完以后剩下的数：7 mod 3 得 1。" } },
        { "Block Op Round", { "Rounds to the nearest whole number: round 2.6 gives 3.", "四舍五入到最接近的整数：round 2.6 得 3。" } },
        { "Block Op BiggerThan", { "Says yes (1) if the first number is bigger: 5 > 3 gives 1.", "第一个数更大时得 1（是）：5 > 3 得 1。" } },
        { "Block Op LessThan", { "Says yes (1) if the first number is smaller: 2 < 3 gives 1.", "第一个数更小时得 1（是）：2 < 3 得 1。" } },
        { "Block Op Equal", { "Says yes (1) if both are the same: 4 = 4 gives 1.", "两个数相同时得 1（是）：4 = 4 得 1。" } },
        { "Block Op Random", { "Picks a surprise number between two, for example random 1 to 6.", "在两个数之间随便挑一个数，比如 1 到 6。" } },
        { "Block Op Join", { "Puts two words together: join space and ship gives spaceship.", "把两段文字连在一起：space 和 ship 得 spaceship。" } },
        { "Block Op And", { "Says yes (1) only if both sides say yes: 1 and 1 gives 1.", "两边都成立时才得 1（是）：1 and 1 得 1。" } },
        { "Block Op Or", { "Says yes (1) if one side or both say yes: 1 or 0 gives 1.", "只要有一边成立就得 1（是）：1 or 0 得 1。" } },
        { "Block Op Nand", { "Says no (0) only if both sides say yes: 1 nand 1 gives 0.", "两边都成立时得 0（否），否则得 1：1 nand 1 得 0。" } },
        { "Block Op Nor", { "Says yes (1) only if both sides say no: 0 nor 0 gives 1.", "两边都不成立时才得 1（是）：0 nor 0 得 1。" } },
        { "Block Op Xor", { "Says yes (1) if exactly one side says yes: 1 xor 0 gives 1.", "只有一边成立时得 1（是）：1 xor 0 得 1。" } },
        { "Block Op Xnor", { "Says yes (1) if both sides agree: 0 xnor 0 gives 1.", "两边相同时得 1（是）：0 xnor 0 得 1。" } },
        { "Block Op Not", { "Turns yes into no and no into yes: not 1 gives 0.", "把是变成否，把否变成是：not 1 得 0。" } },
        { "Block Op KeyPressed", { "Says yes (1) while a key is held, for example Space.", "按住某个键（比如空格键）时得 1（是）。" } },
        { "Block Op JoystickKeyPressed", { "Says yes (1) while a pad button is held, for example A.", "按住手柄上的某个按钮（比如 A）时得 1（是）。" } },

        { "Block Ins SetVariable", { "Puts a value into a variable, for example set score to 0.", "把一个值放进变量，比如把 score 设为 0。" } },
        { "Block Ins AddVariable", { "Changes a variable by a number, for example change score by 1.", "把变量增加一个数，比如把 score 增加 1。" } },
        { "Block Op Variable", { "Gives the value kept in this variable, for example score.", "给出这个变量里存的值，比如 score。" } },
    };
    return table;
}

} // namespace

// The match is exact, with no trimming and no fallback: "Block Ins Wait" is found, while
// "Blocks/Block Ins Wait" gives null, as does an empty name. Callers must check for null. The
// result belongs to the table, so it must not be deleted, and it may be kept for the rest of the
// run.
const BlockHelp* FindBlockHelp(std::string_view templateName)
{
    auto found = Table().find(templateName);
    // The address of the value inside the map stays good because no entry is added or removed
    // after the table is built.
    return found == Table().end() ? nullptr : &found->second;
}
