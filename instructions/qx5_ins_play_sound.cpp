/*
 * Links a dropdown of clip names to the shared sound player. OnStart fills the options from the
 * player's clip list, and Function later finds the input's text among those options and plays the
 * clip at the same index. That works only while options and clip list keep the same order.
 */
#include "instructions/qx5_ins_play_sound.h"

#include "engine/game_object.h"
#include "instructions/qx5_audio_manager.h"
#include "instructions/qx5_input_reading.h"
#include "model/i_qx5_block_section_header_input.h"
#include "ui/dropdown.h"

void QX5_Ins_PlaySound::OnStart()
{
    _dropdown.Reset(Section0Input(0).Transform().GetComponent<qx5::Dropdown>());
    qx5::Dropdown* dropdown = _dropdown.Get();
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    std::vector<std::string> names;
    // An empty clip slot still adds an option, with an empty name, so that option i stays clip i.
    if (QX5_AudioManager* player = QX5_AudioManager::instance.Get())
        for (const auto& clip : player->audiosArray)
            names.push_back(clip ? clip->name : std::string());
    dropdown->AddOptions(names);
    dropdown->SetValue(1);
    dropdown->RefreshShownValue();
    dropdown->SetValue(0);
    // With a single clip both selections are option 0 and nothing reports a change.
    Section0Input(0).UpdateValues();
}

void QX5_Ins_PlaySound::RemapReferences(const qx5::CloneMap& map)
{
    // The base class remaps its own references first; the dropdown handle belongs to this class
    // and has to be added here.
    QX5_InstructionBase::RemapReferences(map);
    map.Remap(_dropdown);
}

void QX5_Ins_PlaySound::Function()
{
    I_QX5_BlockSectionHeaderInput& input = Section0Input(0);
    Remember(_input0, input);
    _value = input.StringValue();
    qx5::Dropdown* dropdown = _dropdown.Get();
    QX5_AudioManager* player = QX5_AudioManager::instance.Get();
    if (dropdown && player) {
        const auto& options = dropdown->Options();
        // The first match wins: with options "beep", "boom", "beep", the text "beep" plays index
        // 0, and index 2 cannot be reached by name.
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].text == _value) {
                player->PlaySound(int(i));
                break;
            }
    }
    ExecuteNextInstruction();
}
