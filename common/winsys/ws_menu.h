#pragma once
// A window's menu as plain data: built from a menu template, changed by the menu requests
// (enable, grey, check, insert) and asked whether an item may send its command.
#include <string>
#include <vector>

#include "common/winsys/platform.h"

namespace qm {

struct MenuItem {
    std::string text;
    int id = 0;
    bool separator = false;
    bool greyed = false;    // drawn grey; refuses its command
    bool disabled = false;  // refuses its command but is drawn normally
    bool checked = false;
    bool ever_checked = false;  // a back end shows a check mark place from the first check on
    int key = 0;                // unique in its menu, so a back end can follow an item across changes
    std::string shortcut;       // "Ctrl+N", "F5", ...; empty for none
    std::vector<MenuItem> items;

    bool popup() const { return !items.empty(); }
    unsigned state() const;  // MF_* flags
};

class Menu {
public:
    explicit Menu(const std::vector<MenuItemSpec>& spec);

    const std::vector<MenuItem>& items() const { return items_; }
    // The first command item with this id, searching popups depth-first; separators and
    // popups are not found. nullptr without one.
    const MenuItem* find(int id) const;
    const MenuItem* find_key(int key) const;
    // The command item with this shortcut, written as the menu writes it; nullptr without one.
    const MenuItem* find_shortcut(const std::string& shortcut) const;

    int state(int id) const;             // MF_* flags, -1 without the item
    int enable(int id, unsigned flags);  // returns the previous state, -1 without the item
    int check(int id, unsigned flags);   // likewise
    bool insert_before(int before_id, unsigned flags, int new_id, const std::string& text);
    bool remove(int id);            // the first command item or separator with the id; false without one
    bool can_choose(int id) const;  // exists and is neither greyed nor disabled

private:
    MenuItem make(const MenuItemSpec& spec);
    MenuItem* find_mutable(int id);
    std::vector<MenuItem> items_;
    int next_key_ = 1;
};

}  // namespace qm
