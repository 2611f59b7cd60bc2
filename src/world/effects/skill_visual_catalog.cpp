/*
 * Builds one hash from skill, buff and monster ids to the radius, cast time and projectile speed
 * their effects play with, and answers lookups in it. Three id lists first give rows a base
 * profile, then two tables overwrite single fields. The hash is filled once, during static
 * initialisation, and is const afterwards. A lookup remaps the id first and falls back to a
 * default profile when the hash has no row for it.
 */
#include "world/effects/skill_visual_catalog.h"

#include "world/effects/combat_art.h"

#include <QStringList>

namespace {

// Rows that play no animation of their own.
const QStringList PASSIVES = {
    "tg_iron",      "tg_fury",       "tg_thorns",   "tg_will",       "sword_edge",    "sword_heart",
    "sword_echo",   "sword_steady",  "tf_attune",   "tf_charge",     "tf_flame",      "tf_mind",
    "lz_mercy",     "lz_toxic",      "lz_vital",    "lz_return",     "fx_tg_rampart", "fx_tg_quake",
    "fx_tg_vow",    "fx_sw_scar",    "fx_sw_wind",  "fx_sw_echo",    "fx_tf_thunder", "fx_tf_mark",
    "fx_tf_spring", "fx_lz_spring",  "fx_lz_toxin", "fx_lz_shelter", "fx_gen_horn",   "fx_gen_fox",
    "fx_gen_lava",  "fx_gen_mist",   "fx_gen_jiao", "fx_gen_ape",    "fx_gen_star",   "fx_gen_thunder",
    "pub_vigor",    "pub_precision", "pub_haste",   "pub_insight",   "pub_armor",     "pub_critical",
    "pub_siphon",   "pub_mercy",     "pub_resolve", "pub_flow",      "gf_chiyan_m",   "gf_xuanbing_m",
    "gf_zilei_m",   "gf_qingmu_m",   "gf_houtu_m",  "gf_gengjin_m"};

// Buffs and the monster skills that play like them: a slightly longer cast.
const QStringList BUFF_LIKE = {
    "bleed",       "burn",     "poison", "regen",  "guard",           "haste",           "slow",
    "armor_break", "weakness", "stun",   "root",   "silence",         "clarity",         "focus",
    "heal_cut",    "mark",     "enrage", "shield", "mob_jade_lizard", "mob_frost_crane", "mob_thunder_hawk"};

// Every other row: a 0.2 s cast and no radius unless SIZED says otherwise.
const QStringList ACTIVES = {"tg_sweep",          "tg_guard",          "tg_charge",        "tg_break",
                             "tg_quake",          "tg_bulwark",        "tg_roar",          "tg_execute",
                             "sword_strike",      "sword_dash",        "sword_ward",       "sword_wave",
                             "sword_flurry",      "sword_storm",       "sword_focus",      "sword_rend",
                             "tf_bolt",           "tf_fire",           "tf_barrier",       "tf_frost",
                             "tf_thunder",        "tf_seal",           "tf_bind",          "tf_purge",
                             "lz_thorn",          "lz_heal",           "lz_regen",         "lz_mist",
                             "lz_bloom",          "lz_venom",          "lz_cleanse",       "lz_shell",
                             "pub_wind",          "pub_heal",          "pub_cleanse",      "pub_shield",
                             "pub_fire",          "pub_chill",         "pub_bleed",        "pub_break",
                             "pub_thunder",       "pub_mana",          "gf_chiyan",        "gf_xuanbing",
                             "gf_zilei",          "gf_qingmu",         "gf_houtu",         "gf_gengjin",
                             "art_zhenyue_skill", "art_feijian_skill", "art_huoya_skill",  "art_qinglian_skill",
                             "mob_deer",          "mob_boar",          "mob_fox",          "mob_wolf",
                             "mob_golem",         "mob_scorpion",      "mob_mire_toad",    "mob_snow_ape",
                             "mob_puppet",        "mob_spirit_bat",    "mob_cloud_python", "mist_bite",
                             "mist_slam",         "mist_cleave",       "mist_bomb",        "mist_ring",
                             "mist_roar",         "mist_core_pulse",   "mist_ward",        "field_stomp",
                             "field_cleave",      "field_bomb",        "field_ring",       "field_roar",
                             "boss_melee"};

struct Sized {
    const char* id;
    int radius;
    double cast_time;
};

// These ids all stand in ACTIVES too. A radius of 0 marks a row listed for its cast time alone,
// such as tf_bolt with 0.9 s.
constexpr Sized SIZED[] = {
    {"tg_sweep", 135, 0.2},         {"tg_quake", 150, 0.2},        {"tg_roar", 160, 0.2},
    {"sword_wave", 55, 0.2},        {"sword_storm", 140, 0.2},     {"tf_bolt", 0, 0.9},
    {"tf_fire", 105, 0.6},          {"tf_frost", 130, 0.8},        {"tf_thunder", 140, 0.2},
    {"tf_bind", 100, 0.2},          {"lz_mist", 120, 0.2},         {"lz_bloom", 180, 0.2},
    {"pub_chill", 100, 0.2},        {"pub_thunder", 110, 0.2},     {"gf_chiyan", 100, 0.2},
    {"gf_zilei", 160, 0.2},         {"gf_gengjin", 50, 0.2},       {"art_zhenyue_skill", 170, 0.2},
    {"art_feijian_skill", 60, 0.2}, {"art_huoya_skill", 150, 0.5}, {"mob_golem", 140, 0.6},
    {"mob_mire_toad", 0, 0.4},      {"mob_snow_ape", 0, 0.5},      {"mob_puppet", 140, 0.6},
    {"mob_cloud_python", 0, 0.5},   {"mist_bite", 110, 1.0},       {"mist_slam", 155, 1.8},
    {"mist_cleave", 210, 1.7},      {"mist_bomb", 110, 2.0},       {"mist_ring", 290, 2.4},
    {"mist_roar", 330, 3.0},        {"mist_core_pulse", 145, 2.0}, {"mist_ward", 0, 1.0},
    {"field_stomp", 330, 3.0},      {"field_cleave", 210, 1.7},    {"field_bomb", 110, 2.0},
    {"field_ring", 290, 2.4},       {"field_roar", 330, 3.0},      {"boss_melee", 150, 0.95}};

struct Speed {
    const char* id;
    int speed;
};

// mob_frost_crane and mob_thunder_hawk come from BUFF_LIKE, so they keep the 0.3 s cast and gain a
// speed; the others stand in ACTIVES.
constexpr Speed PROJECTILES[] = {{"sword_strike", 1000},   {"pub_fire", 650},      {"gf_xuanbing", 750},
                                 {"mob_fox", 650},         {"mob_mire_toad", 600}, {"mob_frost_crane", 700},
                                 {"mob_thunder_hawk", 800}};

// Goes from general to specific. mob_mire_toad, for example, starts as {0, 0.2, 0} from ACTIVES,
// becomes {0, 0.4, 0} through SIZED and ends as {0, 0.4, 600} after PROJECTILES.
QHash<QString, SkillVisualProfile> build_entries()
{
    QHash<QString, SkillVisualProfile> entries;
    // insert replaces a whole row, so the three list loops have to run before the two that set
    // single fields. An id put into two lists would keep the profile of the later one.
    for (const QString& id : PASSIVES) {
        entries.insert(id, {0, 0.0, 0});
    }
    for (const QString& id : BUFF_LIKE) {
        entries.insert(id, {0, 0.3, 0});
    }
    for (const QString& id : ACTIVES) {
        entries.insert(id, {0, 0.2, 0});
    }
    for (const Sized& row : SIZED) {
        // operator[] creates a missing row, so an id found in none of the lists would still get
        // one here, with speed 0 instead of the default profile's 650.
        entries[row.id].radius = row.radius;
        entries[row.id].cast_time = row.cast_time;
    }
    for (const Speed& row : PROJECTILES) {
        entries[row.id].speed = row.speed;
    }
    return entries;
}

}  // namespace

// Has to stay below the lists: objects of one source file are initialised in order of definition,
// and build_entries reads the QStringLists.
const QHash<QString, SkillVisualProfile> skill_visual_catalog::ENTRIES = build_entries();

SkillVisualProfile skill_visual_catalog::profile(const QString& id)
{
    // A row of zeros still counts as a row: it returns speed 0, while an id without a row returns
    // speed 650.
    return ENTRIES.value(combat_art::field_skill(id), DEFAULT_PROFILE);
}
