#!/usr/bin/env python3
"""Writes the readable master source, content/master/<env>/<table>.json, for "prd", "dev" and "testA".

The JSON files are generated: edit the design here and run `python3 content/make_master.py`, so the
three environments stay one design with their stated differences. `--check` regenerates nothing; it
reads the files back and checks them (columns against the record headers when the source tree is
there, ids, keywords, cross references and the playability rules of content/master/README.md).
`--economy ENV` prints how a player who plays every stage out gains power against the stage gates.
`--out DIR` writes the source somewhere else, for a trial (pack it with `masterpack` and point the game's
`--content-url` at the packed folder).
"""

import argparse
import copy
import json
import math
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MASTER_DIR = os.path.join(HERE, "master")
RECORDS_DIR = os.path.join(HERE, os.pardir, "src", "data", "records")

ENVIRONMENTS = ("prd", "dev", "testA")

# Column lists in record order, with the kind of each column: i = integer, f = real, b = bool, t = text.
TABLES = {
    "version_info": [("id", "i"), ("min_version_ios", "t"), ("min_version_android", "t"),
                     ("force_update_link_ios", "t"), ("force_update_link_android", "t"),
                     ("every_time_update", "i")],
    "released_master": [("id", "i"), ("app_version", "t"), ("ios_master_version", "i"),
                        ("android_master_version", "i")],
    "parameter": [("id", "i"), ("keyword", "t"), ("number", "f")],
    "word": [("id", "i"), ("keyword", "t"), ("text", "t")],
    "ab_test": [("id", "i"), ("keyword", "t"), ("is_test", "b")],
    "sdk_ids": [("id", "i"), ("keyword", "t"), ("ios", "t"), ("android", "t")],
    "iap_product": [("id", "i"), ("iap_id", "i"), ("product_id", "t"), ("product_id_debug", "t"),
                    ("amount", "i")],
    "push": [("id", "i"), ("time", "i"), ("title", "t"), ("desc", "t")],
    "skin": [("id", "i"), ("name", "t"), ("skin_type", "i"), ("sort_order", "i"), ("release_order", "i"),
             ("coin", "i")],
    "box_coin": [("id", "i"), ("coin", "i")],
    "gdpr_partner_link": [("id", "i"), ("title", "t"), ("url", "t")],
    "tenjin_event": [("id", "i"), ("order_id", "i")],
    "stage": [("id", "i"), ("field_id", "i"), ("bg_id", "i"), ("trolley_ids", "t")],
    "stage_order": [("id", "i"), ("stage_id", "i"), ("progress_rate_1", "f"), ("reward_type_1", "i"),
                    ("count_1", "i"), ("progress_rate_2", "f"), ("reward_type_2", "i"), ("count_2", "i"),
                    ("progress_rate_3", "f"), ("reward_type_3", "i"), ("count_3", "i"),
                    ("ingame_ads_interval", "f"), ("after_upgrade_ads", "i"), ("after_exchange_ads", "i"),
                    ("is_show_ads", "b")],
    "field": [("id", "i"), ("name", "t")],
    "stage_content": [("id", "i"), ("stage_id", "i"), ("food_id", "i"), ("ant_power1", "f"),
                      ("ant_break_speed1", "f"), ("ant_power2", "f"), ("ant_break_speed2", "f"),
                      ("ant_power3", "f"), ("ant_break_speed3", "f"), ("block_id", "i"),
                      ("block_count", "i"), ("effect_rate", "f"), ("coin_rate", "f"), ("pos_x", "f"),
                      ("pos_y", "f"), ("pos_z", "f"), ("scale_x", "f"), ("scale_y", "f"), ("scale_z", "f"),
                      ("rotate_x", "f"), ("rotate_y", "f"), ("rotate_z", "f")],
    "shop_speed": [("id", "i"), ("coin", "i"), ("speed", "f")],
    "shop_capacity": [("id", "i"), ("coin", "i"), ("capacity_count", "i")],
    "block": [("id", "i"), ("color", "t")],
    "food": [("id", "i"), ("name", "t")],
    "upgrade_ant_number": [("id", "i"), ("coin", "i"), ("collider_scale", "f"), ("power", "f")],
    "ant_formation": [("id", "i"), ("upgrade_ant_number_id", "i"), ("radius", "f"), ("angle", "f")],
    "upgrade_ant_scale": [("id", "i"), ("coin", "i"), ("scale", "f"), ("power", "f")],
    "upgrade_ant_animation": [("id", "i"), ("coin", "i"), ("speed", "f"), ("power", "f")],
    "upgrade_player_speed": [("id", "i"), ("coin", "i"), ("speed", "f"), ("power", "f")],
    "upgrade_player_capacity": [("id", "i"), ("coin", "i"), ("capacity_count", "i")],
    "upgrade_trolley_speed": [("id", "i"), ("coin", "i"), ("speed", "f")],
    "upgrade_trolley_capacity": [("id", "i"), ("coin", "i"), ("capacity_count", "i")],
    "drop_reward_item": [("id", "i"), ("stage_order", "i"), ("block", "i"), ("reward_item_id", "i"),
                         ("weight", "i"), ("is_show_reward", "b")],
    "reward_item": [("id", "i"), ("name", "t"), ("diamond", "i"), ("desc", "t")],
    "bg": [("id", "i"), ("name", "t"), ("plane_color", "t")],
    "trolley": [("id", "i"), ("name", "t")],
}

UPGRADE_TABLES = ("upgrade_ant_number", "upgrade_ant_scale", "upgrade_ant_animation", "upgrade_player_speed",
                  "upgrade_player_capacity", "upgrade_trolley_speed", "upgrade_trolley_capacity")

# Every keyword the game reads, by lookup table. The parameter values live in PARAMETERS below.
AB_KEYWORDS = ("spawn_minion_ant_animation", "enable_diamond_reward_popup", "enable_tutorial",
               "breakable_fragment_when_zero_speed", "breakable_fragment_when_zero_speed_in_tutorial",
               "display_tutorial_arrow_when_stack_full", "set_coin_with_upgrade_when_tutorial",
               "display_upgrade_tutorial_when_exchange", "enable_exchange_camera_on_full",
               "enable_exchange_camera_on_time", "enable_upgrade_camera",
               "display_arrow_after_stack_exhange_block_count")
SDK_KEYWORDS = ("max_sdk_key", "max_banner_id", "max_interstitial_id", "max_video_ad_id")

SKIN_NORMAL, SKIN_ITEM, SKIN_SPECIAL = 1, 2, 3
REWARD_STAGE, REWARD_COIN, REWARD_DIAMOND = 1, 2, 3

# ---------------------------------------------------------------------------------------------------------
# Parameters: keyword -> value. The README table explains each value and its unit.
PARAMETERS = [
    # boot and new player
    ("default_skin_id", 2),
    ("default_item_id", 3),
    ("offline_playable", 0),
    # upgrade values at level 0
    ("default_player_move_speed", 5),
    ("default_player_capacity_count", 20),
    ("tutorial_player_capacity_count", 10),
    ("default_player_upgrade_ant_number_collider_scale", 1),
    ("default_player_upgrade_ant_scale", 1),
    ("default_player_upgrade_ant_animation_speed", 1),
    ("default_player_upgrade_ant_number_power", 4),
    ("default_player_upgrade_ant_scale_power", 2),
    ("default_player_upgrade_ant_animation_power", 2),
    ("default_player_upgrade_player_speed_power", 2),
    ("default_player_upgrade_trolley_speed", 4),
    ("default_player_upgrade_trolley_capacity", 20),
    # skin gacha
    ("is_random_release_skin_gacha", 0),
    ("show_normal_skin_popup_by_gift_param", 1),
    # session
    ("before_show_fade_panel_time", 0.3),
    ("interval_tenjin_clear_event", 5),
    ("nest_visual_type", 0),
    ("next_stage_button_show_progress", 0.5),
    ("next_stage_button_emphasis_progress", 0.9),
    ("random_stage_clear_ads_inteval", 2),
    ("random_stage_ingame_ads_time", 120),
    ("reward_exchange_coin_rate", 2),
    # stage construction
    ("default_block_cache_count", 150),
    ("default_crush_effect_cache_count", 16),
    # leader, crowd, truck
    ("default_player_size", 1),
    ("magnet_truck_collider_radius", 5),
    ("default_truck_collider_radius", 1),
    ("truck_ant_size", 0.6),
    # food and blocks
    ("block_change_scale_time", 0.25),
    ("block_move_to_plane_time", 0.45),
    ("default_block_size", 0.5),
    ("reset_speed_time", 0.25),
    ("start_trade_block_time", 0.6),
    # trades
    ("trade_duration", 0.3),
    ("trade_jump_power", 1.5),
    # exchange
    ("exchange_block_effect_count", 5),
    ("exchange_block_one_frame", 5),
    ("interval_exchange_effect", 0.3),
    ("reward_exchange_continue_time", 300),
    ("reward_exchange_first_time", 300),
    ("reward_exchange_show_time", 0.5),
    ("show_after_ads_shop_time", 20),
    ("delay_reset_interstitial_timer_after_reward_item", 30),
    # truck and trolley
    ("truck_complement_time", 6),
    ("truck_delay_time", 0),
    ("interval_trolley_exchange_effect", 0.2),
    # cameras
    ("camera_follow_offset_x", 0),
    ("camera_follow_offset_y", 13),
    ("camera_follow_offset_z", -10),
    ("camera_follow_player_speed", 0.5),
    ("camera_tracked_object_offset", 1),
    ("nest_camera_follow_offset_x", 0),
    ("nest_camera_follow_offset_y", 10),
    ("nest_camera_follow_offset_z", -9),
    ("nest_camera_tracked_object_offset", 1),
    ("start_camera_zoom_in_wait_time", 0.3),
    ("start_camera_zoom_in_duration", 1.2),
    # HUD
    ("block_capacity_change_color", 0.8),
    ("fade_panel_time", 0.4),
    ("reward_item_collider_scale", 2),
    ("reward_item_on_collider_time", 1.5),
    # progress rewards
    ("show_unlock_progress_popup_wait_time", 0.3),
    ("show_unlock_progress_popup_duration", 0.25),
    ("show_unlock_progress_popup_display_time", 1.5),
    ("close_unlock_progress_popup_duration", 0.25),
    # upgrade popup
    ("delay_reset_interstitial_timer_after_upgrade", 30),
    # reward items
    ("multiply_gem_popup_countdown_time", 5),
    ("multiply_gem_popup_value", 50),
    ("reward_item_duration_time", 40),
    # trolley and map popups
    ("delay_reset_interstitial_timer_after_map", 30),
    ("is_first_trolley_free", 1),
    ("trolley_need_used_diamond_count", 20),
    # tutorial
    ("ad_timer_after_tutorial", 0),
    ("display_exchange_arrow_time_limit", 25),
    ("tutorial_exchange_block_count", 10),
    ("tutorial_map_arrow_progress", 0.4),
    ("tutorial_map_camera_progress", 0.4),
    ("tutorial_shop_coin", 50),
    # ads
    ("fullscreen_ad_interval", 60),
    ("fullscreen_ad_rate", 0.8),
    ("fullscreen_ad_show_game_start_time", 120),
    ("max_banner_ad_enabled", 1),
    ("reward_video_ad_result_timeout", 10),
    # review prompt
    ("can_review_Android", 1),
    ("after_update_can_review_Android", 1),
    ("clear_count_for_review", 0),
    ("stage_clear_count_for_update_review", 0),
    # settings popup
    ("is_show_eu_contact_us_btn", 1),
    ("is_show_eu_data_setting_btn", 1),
]

AB_TESTS = {
    "spawn_minion_ant_animation": True,
    "enable_diamond_reward_popup": False,
    "enable_tutorial": True,
    "breakable_fragment_when_zero_speed": False,
    "breakable_fragment_when_zero_speed_in_tutorial": True,
    "display_tutorial_arrow_when_stack_full": True,
    "set_coin_with_upgrade_when_tutorial": True,
    "display_upgrade_tutorial_when_exchange": True,
    "enable_exchange_camera_on_full": True,
    "enable_exchange_camera_on_time": False,
    "enable_upgrade_camera": True,
    "display_arrow_after_stack_exhange_block_count": True,
}

MAIL_FOOTER = "\n\n----\nOS: {os_name}\nApp version: {app_version}\nModel: {model}\nID: {idfa}"
WORDS = [
    ("unlock_progress_reward_coin_text", "+{0} Coins!"),
    ("unlock_progress_reward_diamond_text", "+{0} Gems!"),
    ("unlock_progress_reward_stage_text", "Next stage unlocked!"),
    ("multiply_gem_reward_popup_title", "More gems!"),
    ("tutorial_arrow_color_code", "#FFD400"),
    ("normal_skin_tab_color_code", "#4FC3F7"),
    ("special_skin_tab_color_code", "#FFB300"),
    ("item_tab_color_code", "#AB47BC"),
    ("normal_skin_text_color_code", "#0D47A1"),
    ("special_skin_text_color_code", "#5D4037"),
    ("item_text_color_code", "#FFFFFF"),
    ("normal_skin_thumb_outline_color_code", "#0288D1"),
    ("special_skin_thumb_outline_color_code", "#FF8F00"),
    ("item_thumb_outline_color_code", "#7B1FA2"),
    # Placeholder addresses on a reserved domain until the support desk exists.
    ("cs_mail_adress", "support@antfeast.example.invalid"),
    ("cs_mail_subject", "Antfeast support"),
    ("cs_mail_body", "Please tell us what happened:" + MAIL_FOOTER),
    ("delete_all_my_data_mail_adress", "privacy@antfeast.example.invalid"),
    ("delete_all_my_data_mail_subject", "Delete all my data"),
    ("delete_all_my_data_mail_body", "Please delete all data linked to this device." + MAIL_FOOTER),
]

# ---------------------------------------------------------------------------------------------------------
# World content.
FOODS = ["Cookie", "Donut", "Apple", "Strawberry", "Cheese", "Bread", "Cake", "Pizza", "Burger", "Watermelon"]
FOOD_ID = {name: i + 1 for i, name in enumerate(FOODS)}
# One block colour per food, in food order, so block id = food id.
BLOCK_COLORS = ["#B5793A", "#F06292", "#E53935", "#C2185B", "#FDD835", "#E0A458", "#FFC1D6", "#FF7043",
                "#795548", "#FF5A6E"]
FIELDS = ["Garden", "Picnic"]
BGS = [("Meadow", "#9CCC65"), ("Sandbox", "#E6CFA0"), ("Kitchen", "#D7CCC8"), ("Dusk", "#7E8CB8")]
TROLLEYS = ["Trolley01", "Trolley02"]

# Power the leader is expected to have when it arrives at a stage having played the stages before it out
# (A), once the stage's open foods have been cashed in and spent (E), and the gate power (G) that must be
# exceeded to break a gate food, half way between the two. They follow the economy: build() sets them
# from the walk of prd (testA: its own; `--economy` prints it), so a change of prices, coins or blocks
# moves the foods' resistance with it.
ARRIVAL = END = GATE = [0] * 8
COIN_RATE = [0.6, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5]
TIER_SPEEDS = {"easy": (0.5, 0.7, 0.85), "medium": (0.45, 0.65, 0.85), "hard": (0.35, 0.6, 0.85),
               "gate": (0.0, 0.45, 0.8)}
TIER_COIN = {"easy": 1.0, "medium": 1.0, "hard": 1.2, "gate": 1.5}
EFFECT_RATE = 0.3


def tier_powers(stage_index, tier):
    a, e, g = ARRIVAL[stage_index], END[stage_index], GATE[stage_index]
    if tier == "easy":
        return (round(0.4 * a), round(0.7 * a), a)
    if tier == "medium":
        return (round(0.6 * a), a, round((a + e) / 2))
    if tier == "hard":
        return (a, round((a + e) / 2), e + 2)
    # A gate reaches full speed only beyond what the stage's own coins buy.
    top = max(round(1.3 * g), e + 4)
    return (g, round((g + top) / 2), top)


# Placement slots on the field, (x, z, largest scale). The nest is at -z; the trolley lanes run along
# x = -8 and x = +8, so the outer slots 2, 4, 7 and 9 lie on a trolley's way.
SLOTS = [(-3.0, 0.0, 2.2), (3.0, 0.0, 2.2), (-7.3, 5.0, 1.7), (0.0, 5.0, 2.2), (7.3, 5.0, 1.7),
         (-4.0, 10.5, 2.2), (4.0, 10.5, 2.2), (-7.0, 15.5, 2.0), (0.0, 15.0, 2.2), (7.0, 15.5, 2.0),
         (-3.5, 19.5, 2.5), (3.5, 19.5, 2.5)]
FOOD_RADIUS = 1.0  # footprint radius of a food prefab at scale 1

# Designed stages: (total blocks, field, background, trolley ids, placements). A placement is
# (food, tier, blocks, slot, dx, dz). Stage 1 is the tutorial stage and has its own positions.
STAGES = [
    # The first stage lasts a first-time player two and a half to three minutes.
    (240, 1, 1, "", [
        ("Cookie", "easy", 24, (-2.5, 1.0)), ("Cookie", "easy", 24, (2.5, 1.0)),
        ("Donut", "easy", 28, (-4.5, 6.0)), ("Donut", "easy", 28, (4.5, 6.0)),
        ("Apple", "medium", 24, (0.0, 9.5)), ("Cake", "medium", 40, (-3.5, 14.5)),
        ("Watermelon", "gate", 72, (3.0, 16.5))]),
    (200, 1, 1, "1", [
        ("Cookie", "easy", 14, 0), ("Donut", "easy", 16, 1), ("Apple", "easy", 16, 3),
        ("Strawberry", "medium", 18, 2), ("Cheese", "medium", 22, 6), ("Bread", "medium", 26, 5),
        ("Cake", "hard", 28, 9), ("Watermelon", "gate", 60, 10)]),
    (300, 2, 2, "1", [
        ("Donut", "easy", 18, 0), ("Cookie", "easy", 18, 1), ("Strawberry", "easy", 20, 2),
        ("Apple", "medium", 24, 3), ("Cheese", "medium", 28, 6), ("Pizza", "medium", 32, 5),
        ("Bread", "hard", 36, 7), ("Burger", "hard", 34, 9), ("Watermelon", "gate", 90, 11)]),
    (400, 2, 2, "1,2", [
        ("Cookie", "easy", 20, 0), ("Donut", "easy", 22, 1), ("Strawberry", "easy", 24, 2),
        ("Apple", "medium", 26, 4), ("Cheese", "medium", 30, 3), ("Pizza", "medium", 36, 5),
        ("Bread", "hard", 38, 6), ("Cake", "hard", 42, 7), ("Burger", "hard", 42, 9),
        ("Watermelon", "gate", 120, 10)]),
    (520, 1, 3, "1,2", [
        ("Cookie", "easy", 30, 0), ("Donut", "easy", 32, 1), ("Apple", "easy", 34, 2),
        ("Strawberry", "medium", 36, 4), ("Cheese", "medium", 40, 3), ("Bread", "medium", 46, 6),
        ("Cake", "hard", 60, 5), ("Burger", "hard", 86, 8),
        ("Watermelon", "gate", 96, 11), ("Pizza", "gate", 60, 10)]),
    (640, 1, 3, "1,2", [
        ("Cookie", "easy", 32, 0), ("Donut", "easy", 36, 1), ("Apple", "easy", 40, 2),
        ("Strawberry", "medium", 40, 4), ("Pizza", "medium", 52, 3), ("Bread", "medium", 56, 5),
        ("Cake", "hard", 60, 6), ("Burger", "hard", 64, 7), ("Donut", "hard", 68, 9),
        ("Watermelon", "gate", 112, 10), ("Cheese", "gate", 80, 11)]),
    (780, 2, 4, "1,2", [
        ("Cookie", "easy", 38, 0), ("Donut", "easy", 40, 1), ("Apple", "easy", 44, 2),
        ("Strawberry", "medium", 44, 4), ("Cheese", "medium", 50, 3), ("Pizza", "medium", 54, 5),
        ("Bread", "hard", 60, 6), ("Cake", "hard", 66, 7), ("Apple", "hard", 70, 9),
        ("Cookie", "hard", 80, 8), ("Watermelon", "gate", 130, 11), ("Burger", "gate", 104, 10)]),
    (920, 2, 4, "1,2", [
        ("Cookie", "easy", 44, 0), ("Donut", "easy", 48, 1), ("Apple", "easy", 52, 2),
        ("Strawberry", "medium", 56, 4), ("Cheese", "medium", 60, 3), ("Pizza", "medium", 64, 5),
        ("Bread", "hard", 70, 6), ("Burger", "hard", 76, 7), ("Donut", "hard", 82, 9),
        ("Pizza", "hard", 92, 8), ("Watermelon", "gate", 150, 10), ("Cake", "gate", 126, 11)]),
]

# Every stage's blocks are multiplied by its factor here, so the pacing can be tuned in one place.
STAGE_SIZE = [2.6, 3.4, 2.8, 2.5, 2.8, 2.8, 3.2, 3.2]

# The testA stage 1: a different first layout, a straight lane of foods up the middle of the field.
TESTA_STAGE1 = (100, 2, 2, "", [
    ("Pizza", "easy", 10, (0.0, 0.0)), ("Cheese", "easy", 10, (0.0, 4.5)),
    ("Bread", "easy", 16, (0.0, 9.0)), ("Burger", "medium", 16, (0.0, 13.5)),
    ("Cake", "medium", 18, (-4.5, 11.0)), ("Strawberry", "gate", 30, (0.0, 18.5))])


def scale_for(tier, blocks, cap):
    if tier == "gate":
        s = 1.4 + blocks / 150.0
    else:
        s = 0.9 + blocks / 60.0
    return round(min(max(s, 1.0), cap), 2)


def sized(design, factor):
    """A design with every food's blocks multiplied by factor, and its total recounted."""
    _, field_id, bg_id, trolley_ids, placements = design
    scaled = [(food, tier, max(1, int(round(blocks * factor))), where) for food, tier, blocks, where in placements]
    return (sum(p[2] for p in scaled), field_id, bg_id, trolley_ids, scaled)


def stage_contents(stage_index, stage_id, design):
    total, _, _, _, placements = design
    rows = []
    for k, placement in enumerate(placements):
        food, tier, blocks, where = placement
        if isinstance(where, tuple):
            x, z = where
            cap = 2.5
        else:
            x, z, cap = SLOTS[where]
        s = scale_for(tier, blocks, cap)
        p1, p2, p3 = tier_powers(stage_index, tier)
        s1, s2, s3 = TIER_SPEEDS[tier]
        coin = round(COIN_RATE[stage_index] * TIER_COIN[tier], 2)
        rot_y = (47 * k + 29 * stage_id) % 360
        rows.append(dict(stage_id=stage_id, food_id=FOOD_ID[food], p=(p1, p2, p3), s=(s1, s2, s3),
                         block_id=FOOD_ID[food], block_count=blocks, effect_rate=EFFECT_RATE, coin_rate=coin,
                         pos=(x, 0.0, z), scale=s, rot=(0.0, float(rot_y), 0.0), tier=tier))
    assert sum(r["block_count"] for r in rows) == total, (stage_id, sum(r["block_count"] for r in rows))
    return rows


# ---------------------------------------------------------------------------------------------------------
# Upgrades.
COST_GROWTH = 1.2


def price(base, level, divisor=1):
    """The coins of a level: base at level 1, then growing by COST_GROWTH, in fives; always more than the
    level before, also when divided down for the dev environment."""
    def one(k):
        raw = base * COST_GROWTH ** (k - 1)
        value = base if k == 1 else int(round(raw / 5.0)) * 5
        return max(1, int(round(value / divisor)))
    return one(level) if level == 1 else max(one(level), price(base, level - 1, divisor) + 1)


PLAYER_CAPACITY = [20 + 2 * L for L in range(1, 31)]
TROLLEY_CAPACITY = [25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 115, 130, 150, 175, 200, 225, 250, 275, 300, 330,
                    360, 400, 450, 500]
ANT_LEVELS = 20
LEVELS = 30  # the other crowd and leader lines
RINGS = [(1.0, 6), (1.6, 10), (2.2, 12), (2.8, 14)]  # (radius, slots); 42 slots = the crowd at level 20


def ants_at(level):
    return 2 + 2 * level


def formation(level):
    """Slots of the crowd at an ant-number level: inner rings fill first, each ring evenly spaced."""
    n = ants_at(level)
    slots = []
    for ring_index, (radius, capacity) in enumerate(RINGS):
        k = min(n, capacity)
        n -= k
        if k == 0:
            break
        if k == 2:
            offset = 90.0  # two ants walk beside the leader
        elif ring_index % 2 == 1:
            offset = 180.0 / k  # odd rings are staggered against the ring inside them
        else:
            offset = 0.0
        for j in range(k):
            slots.append((radius, round((offset + j * 360.0 / k) % 360.0, 1)))
    assert n == 0, level
    return slots


def upgrade_tables(divisor):
    t = {}
    t["upgrade_ant_number"] = [[L, price(50, L, divisor), round(1.0 + 0.09 * L, 2), 4 + 2 * L]
                               for L in range(1, ANT_LEVELS + 1)]
    t["upgrade_ant_scale"] = [[L, price(40, L, divisor), round(1.0 + 0.03 * L, 2), 2 + 2 * L]
                              for L in range(1, LEVELS + 1)]
    t["upgrade_ant_animation"] = [[L, price(40, L, divisor), round(1.0 + 0.05 * L, 2), 2 + 2 * L]
                                  for L in range(1, LEVELS + 1)]
    t["upgrade_player_speed"] = [[L, price(30, L, divisor), round(1.0 + 0.03 * min(L, 10) + 0.015 * max(0, L - 10), 3), 2 + L]
                                 for L in range(1, LEVELS + 1)]
    t["upgrade_player_capacity"] = [[L, price(30, L, divisor), c] for L, c in enumerate(PLAYER_CAPACITY, 1)]
    t["upgrade_trolley_speed"] = [[L, price(80, L, divisor), round(1.0 + 0.1 * min(L, 15) + 0.05 * max(0, L - 15), 2)]
                                  for L in range(1, len(TROLLEY_CAPACITY) + 1)]
    t["upgrade_trolley_capacity"] = [[L, price(80, L, divisor), c] for L, c in enumerate(TROLLEY_CAPACITY, 1)]
    rows = []
    for level in range(0, ANT_LEVELS + 1):
        for radius, angle in formation(level):
            rows.append([len(rows) + 1, level, radius, angle])
    t["ant_formation"] = rows
    return t


# ---------------------------------------------------------------------------------------------------------
def stage_tables(stage1, ads_interval=None):
    designs = [sized(d, f) for d, f in zip([stage1] + STAGES[1:], STAGE_SIZE)]
    stage_rows, content_rows, order_rows, drop_rows = [], [], [], []
    for i, design in enumerate(designs):
        total, field_id, bg_id, trolley_ids, _ = design
        sid = i + 1
        stage_rows.append([sid, field_id, bg_id, trolley_ids])
        for c in stage_contents(i, sid, design):
            content_rows.append([len(content_rows) + 1, c["stage_id"], c["food_id"], c["p"][0], c["s"][0],
                                 c["p"][1], c["s"][1], c["p"][2], c["s"][2], c["block_id"], c["block_count"],
                                 c["effect_rate"], c["coin_rate"], *c["pos"], c["scale"], c["scale"],
                                 c["scale"], *c["rot"]])
        diamonds = 10 if sid <= 3 else (15 if sid <= 6 else 20)
        order_rows.append([sid, sid, 0.4, REWARD_STAGE, 0, 0.7, REWARD_COIN, 100 * sid, 0.9, REWARD_DIAMOND,
                           diamonds, ads_interval or (180 if sid == 1 else 120), 0 if sid == 1 else 1, 0,
                           sid != 1])
        tenths = {int(total * k / 10) for k in range(1, 11)}

        def off_tenths(share):
            at = int(total * share)
            while at in tenths:
                at += 1
            return at

        if sid == 1:
            # The tutorial's free pickup, then a choice of two shown ones.
            first, second = off_tenths(0.375), off_tenths(0.75)
            drops = [(first, 2, 1, False), (second, 1, 1, True), (second, 3, 1, True)]
        else:
            drops = []
            for share in (0.25, 0.65):
                at = off_tenths(share)
                drops += [(at, 1, 3, True), (at, 2, 3, True), (at, 3, 2, True), (at, 4, 2, True)]
        for block, item, weight, show in drops:
            drop_rows.append([len(drop_rows) + 1, sid, block, item, weight, show])
    return {"stage": stage_rows, "stage_content": content_rows, "stage_order": order_rows,
            "drop_reward_item": drop_rows}


def build(env):
    dev = env == "dev"
    testa = env == "testA"
    # dev is prd's design at other prices, so its foods follow prd's economy; testA has its own first stage.
    global ARRIVAL, END, GATE
    base = "testA" if testa else "prd"
    powers = _PACED[base] if base in _PACED else paced_powers(base)
    ARRIVAL, END, GATE = powers or ([0] * len(STAGES),) * 3
    t = {}
    store_android = "https://play.google.com/store/apps/details?id=com.antfeast.game"
    # Placeholder App Store id until the iOS listing exists; the iOS fields are carried, not read.
    store_ios = "https://apps.apple.com/app/antfeast/id0000000000"
    min_version = "0.9.0" if testa else "1.0.0"
    t["version_info"] = [[1, min_version, min_version, store_ios, store_android, 0]]
    t["released_master"] = ([[1, "1.0.0", 11, 11], [2, "1.1.0", 12, 12]] if testa
                            else [[1, "1.0.0", 1, 1], [2, "1.1.0", 2, 2]])

    params = dict(PARAMETERS)
    divisor = 10 if dev else 1
    if dev:
        params["tutorial_shop_coin"] = price(50, 1, divisor)
        params["fullscreen_ad_show_game_start_time"] = 600
        params["random_stage_ingame_ads_time"] = 600
    if testa:
        params["default_player_move_speed"] = 8
    t["parameter"] = [[i + 1, k, params[k]] for i, (k, _) in enumerate(PARAMETERS)]
    t["word"] = [[i + 1, k, v] for i, (k, v) in enumerate(WORDS)]
    ab = dict(AB_TESTS)
    if dev:
        ab["enable_diamond_reward_popup"] = True
    t["ab_test"] = [[i + 1, k, ab[k]] for i, k in enumerate(AB_KEYWORDS)]
    # Test ids of the ad mediation SDK: clearly not live units, replaced by the release settings.
    t["sdk_ids"] = [
        [1, "max_sdk_key", "TEST-SDK-KEY-not-for-release", "TEST-SDK-KEY-not-for-release"],
        [2, "max_banner_id", "TEST-ios-banner-0000", "TEST-android-banner-0000"],
        [3, "max_interstitial_id", "TEST-ios-interstitial-0000", "TEST-android-interstitial-0000"],
        [4, "max_video_ad_id", "TEST-ios-rewarded-0000", "TEST-android-rewarded-0000"],
    ]
    t["iap_product"] = [
        [1, 1, "com.antfeast.game.diamond_100", "android.test.purchased", 100],
        [2, 2, "com.antfeast.game.diamond_550", "android.test.purchased", 550],
        [3, 3, "com.antfeast.game.diamond_1200", "android.test.purchased", 1200],
        [4, 4, "com.antfeast.game.diamond_3000", "android.test.purchased", 3000],
    ]
    t["push"] = [
        [1, 4 * 3600, "Your ants are hungry!", "The food is piling up. Come back and crush it!"],
        [2, 24 * 3600, "The colony misses you", "Your nest is waiting for a new load of blocks."],
        [3, 72 * 3600, "A feast awaits!", "Fresh food has appeared in the field. Lead your ants back!"],
    ]
    skins = [
        ("Classic", SKIN_NORMAL, 1, 0, 0), ("Worker", SKIN_NORMAL, 2, 0, 0), ("LeafHat", SKIN_ITEM, 1, 0, 0),
        ("Soldier", SKIN_NORMAL, 3, 1, 0), ("Ninja", SKIN_NORMAL, 4, 2, 0), ("Pirate", SKIN_NORMAL, 5, 3, 0),
        ("Astronaut", SKIN_NORMAL, 6, 4, 0), ("Chef", SKIN_NORMAL, 7, 5, 0), ("Crown", SKIN_ITEM, 2, 1, 0),
        ("Sunglasses", SKIN_ITEM, 3, 2, 0), ("Headphones", SKIN_ITEM, 4, 3, 0), ("Scarf", SKIN_ITEM, 5, 4, 0),
        ("Backpack", SKIN_ITEM, 6, 5, 0), ("GoldenAnt", SKIN_SPECIAL, 1, 0, 5000),
        ("RobotAnt", SKIN_SPECIAL, 2, 0, 10000), ("RainbowAnt", SKIN_SPECIAL, 3, 0, 20000),
    ]
    t["skin"] = [[i + 1, n, ty, so, ro, max(1, c // divisor) if c else 0]
                 for i, (n, ty, so, ro, c) in enumerate(skins)]
    t["box_coin"] = [[i + 1, c] for i, c in enumerate([20, 30, 50, 50, 80, 100, 150, 200, 500])]
    base = "https://antfeast.example.invalid/privacy/partners/"
    t["gdpr_partner_link"] = [[1, "Ad mediation", base + "ads"], [2, "Analytics", base + "analytics"],
                              [3, "Install attribution", base + "attribution"],
                              [4, "Remote configuration", base + "remote-config"]]
    t["tenjin_event"] = [[i + 1, o] for i, o in enumerate([1, 2, 3, 4, 6, 8])]
    t["field"] = [[i + 1, n] for i, n in enumerate(FIELDS)]
    t.update(stage_tables(TESTA_STAGE1 if testa else STAGES[0], 600 if dev else None))
    t["shop_speed"] = [[L, price(100, L, divisor), round(1.0 + 0.1 * L, 2)] for L in range(1, 11)]
    t["shop_capacity"] = [[L, price(100, L, divisor), 10 + 5 * L] for L in range(1, 11)]
    t["block"] = [[i + 1, c] for i, c in enumerate(BLOCK_COLORS)]
    t["food"] = [[i + 1, n] for i, n in enumerate(FOODS)]
    t.update(upgrade_tables(divisor))
    t["reward_item"] = [
        [1, "InfinityPower", 30, "Crush any food in your way for a while."],
        [2, "InfinityCapacity", 20, "Carry as many blocks as you like for a while."],
        [3, "Magnet", 20, "Pull in blocks from far away for a while."],
        [4, "Minions", 30, "Call a bigger crowd of ants for a while."],
    ]
    t["bg"] = [[i + 1, n, c] for i, (n, c) in enumerate(BGS)]
    t["trolley"] = [[i + 1, n] for i, n in enumerate(TROLLEYS)]
    assert set(t) == set(TABLES), set(TABLES) ^ set(t)
    return t


# ---------------------------------------------------------------------------------------------------------
def number(v):
    if isinstance(v, float) and v.is_integer():
        return int(v)
    if isinstance(v, float):
        return round(v, 4)
    return v


def to_json(table, rows):
    cols = [c for c, _ in TABLES[table]]
    lines = ["{", f'  "table": {json.dumps(table)},', f'  "columns": {json.dumps(cols)},', '  "rows": [']
    for i, row in enumerate(rows):
        text = json.dumps([number(v) for v in row], ensure_ascii=False)
        lines.append("    " + text + ("," if i + 1 < len(rows) else ""))
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


def write(env, tables):
    out = os.path.join(MASTER_DIR, env)
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if name.endswith(".json") and name[:-5] not in tables:
            os.remove(os.path.join(out, name))
    for name, rows in tables.items():
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            f.write(to_json(name, rows))


# ---------------------------------------------------------------------------------------------------------
class Problems:
    def __init__(self):
        self.items = []

    def add(self, where, what):
        self.items.append(f"{where}: {what}")


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def trunc_f32(rate, total):
    return math.trunc(f32(f32(rate) * f32(total)))


def record_columns():
    """Table -> column list read from the record headers, or None when the source tree is absent."""
    if not os.path.isdir(RECORDS_DIR):
        return None
    found = {}
    for name in os.listdir(RECORDS_DIR):
        if not name.endswith(".h"):
            continue
        text = open(os.path.join(RECORDS_DIR, name), encoding="utf-8").read()
        for block in re.finditer(r"#define AF_\w+_FIELDS\(F\)(.*?)AF_RECORD_FIELDS.*?TableName = \"(\w+)\"",
                                 text, re.S):
            found[block.group(2)] = re.findall(r'F\([^,]+,\s*\w+,\s*"(\w+)"\)', block.group(1))
    return found


def check_env(env, p):
    d = os.path.join(MASTER_DIR, env)
    tables = {}
    for name in sorted(os.listdir(d)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(d, name)
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        table = doc.get("table")
        if table + ".json" != name:
            p.add(path, f"file holds table {table!r}")
        tables[table] = doc
    where = lambda t, r=None, c=None: f"{env}/{t}" + (f" row {r}" if r is not None else "") + \
        (f" column {c}" if c else "")
    if set(tables) != set(TABLES):
        p.add(env, f"tables differ from the records: {sorted(set(tables) ^ set(TABLES))}")
    headers = record_columns()
    for t, doc in tables.items():
        columns_of = TABLES.get(t)
        if columns_of is None:
            continue
        cols = [c for c, _ in columns_of]
        if doc["columns"] != cols:
            p.add(where(t), f"columns {doc['columns']} are not {cols}")
        if headers is not None and headers.get(t) != cols:
            p.add(where(t), f"columns differ from the record header: {headers.get(t)}")
        id_reported = False
        for r, row in enumerate(doc["rows"], 1):
            if len(row) != len(cols):
                p.add(where(t, r), f"{len(row)} values for {len(cols)} columns")
                continue
            if row[0] != r and not id_reported:
                p.add(where(t, r, "id"), f"id {row[0]} where {r} was due (ids run 1..n without gaps)")
                id_reported = True
            for (c, kind), v in zip(columns_of, row):
                ok = {"i": isinstance(v, int) and not isinstance(v, bool) and -2**31 <= v < 2**31,
                      "f": isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v),
                      "b": isinstance(v, bool), "t": isinstance(v, str)}[kind]
                if not ok:
                    p.add(where(t, r, c), f"value {v!r} does not fit the column kind {kind}")
    if set(tables) != set(TABLES):
        return

    def rows(t):
        cols = [c for c, _ in TABLES[t]]
        return [dict(zip(cols, row)) for row in tables[t]["rows"]]

    def ids(t):
        return {r["id"] for r in rows(t)}

    params = {r["keyword"]: r["number"] for r in rows("parameter")}
    for k, _ in PARAMETERS:
        if k not in params:
            p.add(where("parameter"), f"keyword {k!r} missing")
    if len(params) != len(rows("parameter")):
        p.add(where("parameter"), "a keyword appears twice")
    words = [r["keyword"] for r in rows("word")]
    if len(set(words)) != len(words):
        p.add(where("word"), "a keyword appears twice (the word service refuses that)")
    for k, _ in WORDS:
        if k not in words:
            p.add(where("word"), f"keyword {k!r} missing")
    colour = re.compile(r"^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$")
    for r in rows("word"):
        if r["keyword"].endswith("color_code") and not colour.match(r["text"]):
            p.add(where("word", r["id"], "text"), f"{r['text']!r} is no colour code")
    for k in AB_KEYWORDS:
        if k not in {r["keyword"] for r in rows("ab_test")}:
            p.add(where("ab_test"), f"keyword {k!r} missing")
    for k in SDK_KEYWORDS:
        if k not in {r["keyword"] for r in rows("sdk_ids")}:
            p.add(where("sdk_ids"), f"keyword {k!r} missing")
    for t, c in (("block", "color"), ("bg", "plane_color")):
        for r in rows(t):
            if not colour.match(r[c]):
                p.add(where(t, r["id"], c), f"{r[c]!r} is no colour code")
    for t in ("food", "field", "bg", "trolley", "skin", "reward_item"):
        for r in rows(t):
            if not re.match(r"^[A-Z][A-Za-z0-9]*$", r["name"]):
                p.add(where(t, r["id"], "name"), f"{r['name']!r} is not a PascalCase resource name")
    for r in rows("gdpr_partner_link"):
        if not r["url"].startswith("https://"):
            p.add(where("gdpr_partner_link", r["id"], "url"), "not an https address")

    # Version master.
    v = rows("version_info")
    if len(v) != 1 or v[0]["id"] != 1:
        p.add(where("version_info"), "must hold exactly the row id 1")
    if not rows("released_master"):
        p.add(where("released_master"), "must list at least one release")

    # Cross references.
    for r in rows("stage"):
        if r["field_id"] not in ids("field"):
            p.add(where("stage", r["id"], "field_id"), "names no field")
        if r["bg_id"] not in ids("bg"):
            p.add(where("stage", r["id"], "bg_id"), "names no background")
        for piece in filter(None, (s.strip() for s in r["trolley_ids"].split(","))):
            if not piece.isdigit() or int(piece) not in ids("trolley"):
                p.add(where("stage", r["id"], "trolley_ids"), f"piece {piece!r} names no trolley")
    for r in rows("stage_order"):
        if r["stage_id"] not in ids("stage"):
            p.add(where("stage_order", r["id"], "stage_id"), "names no stage")
    totals = {}
    for r in rows("stage_content"):
        w = where("stage_content", r["id"])
        if r["stage_id"] not in ids("stage"):
            p.add(w, "names no stage")
        if r["food_id"] not in ids("food") or r["block_id"] not in ids("block"):
            p.add(w, "names no food or no block")
        if not r["ant_power1"] < r["ant_power2"] < r["ant_power3"]:
            p.add(w, "power thresholds must rise strictly")
        if not 0 <= r["ant_break_speed1"] <= r["ant_break_speed2"] <= r["ant_break_speed3"] <= 1:
            p.add(w, "break speeds must rise within 0..1")
        if r["block_count"] < 1:
            p.add(w, "a food must yield blocks")
        if abs(r["pos_x"]) + r["scale_x"] * FOOD_RADIUS > 9.6 or r["pos_z"] - r["scale_z"] < -6.5 or \
                r["pos_z"] + r["scale_z"] * FOOD_RADIUS > 22.5:
            p.add(w, "food reaches outside the field area")
        totals[r["stage_id"]] = totals.get(r["stage_id"], 0) + r["block_count"]
    by_stage = {}
    for r in rows("stage_content"):
        by_stage.setdefault(r["stage_id"], []).append(r)
    for sid, foods in by_stage.items():
        for i, a in enumerate(foods):
            for b in foods[i + 1:]:
                gap = math.hypot(a["pos_x"] - b["pos_x"], a["pos_z"] - b["pos_z"]) - \
                    (a["scale_x"] + b["scale_x"]) * FOOD_RADIUS
                if gap < 0.5:
                    p.add(where("stage_content", b["id"]), f"overlaps content {a['id']} (gap {gap:.2f})")
        # A leader that never breaks a gate must still reach the stage unlock and the coin reward.
        order = next((o for o in rows("stage_order") if o["stage_id"] == sid), None)
        if order:
            open_blocks = sum(f["block_count"] for f in foods if f["ant_break_speed1"] > 0)
            for k in (1, 2):
                if order[f"reward_type_{k}"] in (REWARD_STAGE, REWARD_COIN) and \
                        open_blocks < trunc_f32(order[f"progress_rate_{k}"], totals[sid]):
                    p.add(where("stage_order", order["id"]), f"reward {k} needs a gate food broken")
    for r in rows("stage_order"):
        total = totals.get(r["stage_id"], 0)
        rates = [r["progress_rate_1"], r["progress_rate_2"], r["progress_rate_3"]]
        if rates != sorted(rates) or not all(0 < x <= 1 for x in rates):
            p.add(where("stage_order", r["id"]), "progress rates must rise within 0..1")
        if r["reward_type_1"] == REWARD_STAGE and r["progress_rate_1"] > params["next_stage_button_show_progress"]:
            p.add(where("stage_order", r["id"]), "the stage unlock comes after the next-stage button")
        if r["reward_type_3"] == REWARD_DIAMOND and r["count_3"] >= params["multiply_gem_popup_value"]:
            p.add(where("stage_order", r["id"]), "the gem multiplier must give more than the reward")
        if r["id"] == 1 and trunc_f32(params["tutorial_map_camera_progress"], total) != \
                trunc_f32(r["progress_rate_1"], total):
            p.add(where("stage_order", 1), "the tutorial's map camera should come with the stage unlock")
    for r in rows("drop_reward_item"):
        if r["stage_order"] not in ids("stage_order") or r["reward_item_id"] not in ids("reward_item"):
            p.add(where("drop_reward_item", r["id"]), "names no stage order or reward item")
        total = totals.get(r["stage_order"], 0)
        if not 0 < r["block"] <= total:
            p.add(where("drop_reward_item", r["id"], "block"), f"drop point outside 1..{total}")
        if r["block"] in {trunc_f32(k / 10, total) for k in range(1, 11)}:
            p.add(where("drop_reward_item", r["id"], "block"), "drop point on a saved tenth drops on resume")
    if sorted(r["id"] for r in rows("reward_item")) != [1, 2, 3, 4]:
        p.add(where("reward_item"), "the reward kinds 1-4 must be ids 1-4")

    # Upgrades and formations.
    for t in UPGRADE_TABLES:
        rs = rows(t)
        if not 15 <= len(rs) <= 30:
            p.add(where(t), f"{len(rs)} levels; 15-30 are wanted")
        coins = [r["coin"] for r in rs]
        if coins != sorted(coins) or len(set(coins)) != len(coins) or coins[0] <= 0:
            p.add(where(t, None, "coin"), "prices must rise")
        value = [c for c, _ in TABLES[t]][2]
        vals = [r[value] for r in rs]
        if vals != sorted(vals):
            p.add(where(t, None, value), "values must not fall")
    ant_rows = rows("upgrade_ant_number")
    if 10 not in ids("upgrade_ant_number"):
        p.add(where("upgrade_ant_number"), "row 10 is the Minions crowd and must exist")
    if ant_rows and ant_rows[0]["coin"] != params["tutorial_shop_coin"]:
        p.add(where("upgrade_ant_number", 1, "coin"), "the first level should cost tutorial_shop_coin")
    levels = {r["upgrade_ant_number_id"] for r in rows("ant_formation")}
    for level in range(0, len(ant_rows) + 1):
        if level not in levels:
            p.add(where("ant_formation"), f"no slots for ant-number level {level}")
    for r in rows("ant_formation"):
        if not 0 <= r["angle"] < 360 or r["radius"] <= 0:
            p.add(where("ant_formation", r["id"]), "slot outside a ring")

    # Skins, items, boxes.
    skins = {r["id"]: r for r in rows("skin")}
    if skins.get(int(params["default_skin_id"]), {}).get("skin_type") != SKIN_NORMAL:
        p.add(where("skin"), "default_skin_id must name a Normal skin")
    if skins.get(int(params["default_item_id"]), {}).get("skin_type") != SKIN_ITEM:
        p.add(where("skin"), "default_item_id must name an Item")
    if 1 not in skins:
        p.add(where("skin"), "skin 1, worn by a new player row, must exist")
    if len(rows("box_coin")) < 9 or any(r["coin"] <= 0 for r in rows("box_coin")):
        p.add(where("box_coin"), "the box game needs nine positive amounts")

    # Parameter rules that keep the loop sound.
    rules = [
        (params["tutorial_exchange_block_count"] <= params["tutorial_player_capacity_count"],
         "tutorial_exchange_block_count exceeds the tutorial capacity"),
        (params["start_trade_block_time"] >= params["block_move_to_plane_time"],
         "blocks become pickable before they land"),
        (params["reward_item_on_collider_time"] >= 1.5, "a pickup becomes touchable while it still flies"),
        (params["random_stage_clear_ads_inteval"] > 0 and params["interval_tenjin_clear_event"] > 0,
         "a remainder divisor is 0"),
        (params["random_stage_ingame_ads_time"] > 0, "random stages would show an ad every frame"),
        (params["nest_visual_type"] == 0, "only nest model 0 is built"),
        (params["default_player_capacity_count"] >= params["tutorial_player_capacity_count"],
         "the capacity falls after the first purchase"),
        (params["reward_item_duration_time"] > 0, "reward items would never end"),
    ]
    for ok, what in rules:
        if not ok:
            p.add(where("parameter"), what)


def check(envs):
    p = Problems()
    for env in envs:
        check_env(env, p)
        # A player who plays each stage's open foods out can afford to break that stage's gates.
        for sid, _, _, _, _, _, after_open, _, gates in walk(build(env))[0]:
            if not all(after_open > g for g in gates):
                p.add(f"{env}/stage_order row {sid}", f"power {after_open} after the open foods does not "
                      f"break the gates {gates}")
    # prd and dev are one design: the same tables, rows and keywords, differing only in values.
    if {"prd", "dev"} <= set(envs):
        for t in TABLES:
            a = json.load(open(os.path.join(MASTER_DIR, "prd", t + ".json")))
            b = json.load(open(os.path.join(MASTER_DIR, "dev", t + ".json")))
            if len(a["rows"]) != len(b["rows"]):
                p.add(f"dev/{t}", "row count differs from prd")
    return p.items


def walk(tables):
    """Walks a player through the designed stages: each stage's open foods are cashed in and the cheapest
    upgrade is bought while the coins last, then the gates are broken if the power now exceeds them.
    Returns per stage order (id, blocks, open coins, gate coins, reward coins, power on arrival, after the
    open foods, after the gates, gate powers) and the levels reached."""

    def rows(t):
        cols = [c for c, _ in TABLES[t]]
        return [dict(zip(cols, r)) for r in tables[t]]

    params = {r["keyword"]: r["number"] for r in rows("parameter")}
    lines = {t: rows(t) for t in UPGRADE_TABLES}
    level = {t: 0 for t in UPGRADE_TABLES}
    shares = (("upgrade_ant_number", "default_player_upgrade_ant_number_power"),
              ("upgrade_ant_scale", "default_player_upgrade_ant_scale_power"),
              ("upgrade_ant_animation", "default_player_upgrade_ant_animation_power"),
              ("upgrade_player_speed", "default_player_upgrade_player_speed_power"))

    def power():
        return sum(lines[t][level[t] - 1]["power"] if level[t] else params[k] for t, k in shares)

    def spend(coins):
        while True:
            offers = [(lines[t][level[t]]["coin"], t) for t in UPGRADE_TABLES if level[t] < len(lines[t])]
            if not offers or min(offers)[0] > coins:
                return coins
            cost, t = min(offers)
            coins -= cost
            level[t] += 1

    coins = params["tutorial_shop_coin"]  # the tutorial's first exchange pays the first ant-number level
    contents = rows("stage_content")
    result = []
    for order in rows("stage_order"):
        foods = [c for c in contents if c["stage_id"] == order["stage_id"]]
        open_coin = int(sum(f["block_count"] * f["coin_rate"] for f in foods if f["ant_break_speed1"] > 0))
        gate_coin = int(sum(f["block_count"] * f["coin_rate"] for f in foods if f["ant_break_speed1"] == 0))
        gates = [f["ant_power1"] for f in foods if f["ant_break_speed1"] == 0]
        arrive = power()
        coins = spend(coins + open_coin + order["count_2"])
        after_open = power()
        if all(after_open > g for g in gates):
            coins = spend(coins + gate_coin)
        result.append((order["id"], sum(f["block_count"] for f in foods), open_coin, gate_coin, order["count_2"],
                       arrive, after_open, power(), gates))
    return result, {t: (level[t], len(lines[t])) for t in UPGRADE_TABLES}


_PACED = {}


def paced_powers(base):
    """ARRIVAL, END and GATE from the walk of the environment `base`. The walk's coins do not depend on
    the foods' powers, so one walk over provisional powers (every gate breakable) gives the final
    figures."""
    if base not in _PACED:
        _PACED[base] = None  # build() below uses provisional powers
        stages, _ = walk(build(base))
        arrival = [s[5] for s in stages]
        end = [s[6] for s in stages]
        _PACED[base] = (arrival, end, [round((a + e) / 2) for a, e in zip(arrival, end)])
    return _PACED[base]


def economy(env):
    stages, levels = walk(build(env))
    print(f"{env}: stage, blocks, coins of open foods / gates / reward, power on arrival -> after open "
          f"foods -> after gates, gate powers")
    for sid, blocks, open_coin, gate_coin, reward, arrive, after_open, after_all, gates in stages:
        print(f"  {sid}: {blocks:4d} blocks, {open_coin:5d} / {gate_coin:5d} / {reward:4d} coins, "
              f"power {arrive:3d} -> {after_open:3d} -> {after_all:3d}, gates {gates}")
    print("  levels reached:", ", ".join(f"{t[8:]} {a}/{b}" for t, (a, b) in levels.items()))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="check the written files instead of writing")
    ap.add_argument("--economy", metavar="ENV", help="print the economy walk of an environment and stop")
    ap.add_argument("--out", metavar="DIR", help="write (or check) the source under DIR instead of content/master, "
                                                 "to try a design without touching the committed one")
    args = ap.parse_args()
    if args.out:
        global MASTER_DIR
        MASTER_DIR = os.path.abspath(args.out)
    if args.economy:
        economy(args.economy)
        return 0
    if not args.check:
        for env in ENVIRONMENTS:
            write(env, build(env))
    problems = check(ENVIRONMENTS)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    print(f"master source for {', '.join(ENVIRONMENTS)}: {len(TABLES)} tables each, no problems")
    return 0


if __name__ == "__main__":
    sys.exit(main())
