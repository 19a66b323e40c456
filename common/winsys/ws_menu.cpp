// Menu requests on the plain menu tree.
#include "common/winsys/ws_menu.h"

namespace qm {

namespace {

// Goes depth-first, so with duplicate ids the first match in menu order wins. A popup is passed
// over even when its own id matches, because the popup test comes first.
MenuItem* find_in(std::vector<MenuItem>& items, int id) {
    for (auto& item : items) {
        if (item.popup()) {
            if (MenuItem* found = find_in(item.items, id)) return found;
        } else if (!item.separator && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// Unlike the searches by id, this also finds popups and separators, since make gives each item a
// key. An item is tested before the items below it.
const MenuItem* with_key(const std::vector<MenuItem>& items, int key) {
    for (const auto& item : items) {
        if (item.key == key) return &item;
        if (const MenuItem* found = with_key(item.items, key)) return found;
    }
    return nullptr;
}

// The list that holds the command item with this id, and the item's position in it.
bool locate(std::vector<MenuItem>& items, int id, std::vector<MenuItem>*& list, std::size_t& pos) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        MenuItem& item = items[i];
        if (item.popup()) {
            if (locate(item.items, id, list, pos)) return true;
        } else if (!item.separator && item.id == id) {
            // The caller gets the innermost list, so an insertion lands beside the item in
            // whatever popup holds it.
            list = &items;
            pos = i;
            return true;
        }
    }
    return false;
}

const MenuItem* with_shortcut(const std::vector<MenuItem>& items, const std::string& shortcut) {
    for (const auto& item : items) {
        if (item.popup()) {
            if (const MenuItem* found = with_shortcut(item.items, shortcut)) return found;
        } else if (!item.separator && item.shortcut == shortcut) {
            return &item;
        }
    }
    return nullptr;
}

bool remove_from(std::vector<MenuItem>& items, int id) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->popup()) {
            if (remove_from(it->items, id)) return true;
        } else if (it->id == id) {
            // erase invalidates the iterator, so the loop has to be left at once.
            items.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace

unsigned MenuItem::state() const {
    return (greyed ? MF_GRAYED : 0u) | (disabled ? MF_DISABLED : 0u) | (checked ? MF_CHECKED : 0u) |
           (separator ? MF_SEPARATOR : 0u);
}

Menu::Menu(const std::vector<MenuItemSpec>& spec) {
    for (const auto& s : spec) items_.push_back(make(s));
}

MenuItem Menu::make(const MenuItemSpec& spec) {
    MenuItem item;
    item.text = spec.text;
    item.id = spec.id;
    item.separator = (spec.flags & MF_SEPARATOR) != 0;
    item.greyed = (spec.flags & MF_GRAYED) != 0;
    // Grey wins over disabled: MF_GRAYED and MF_DISABLED together give greyed true and disabled
    // false.
    item.disabled = !item.greyed && (spec.flags & MF_DISABLED) != 0;
    item.checked = (spec.flags & MF_CHECKED) != 0;
    item.ever_checked = item.checked;
    // A popup takes its key before its items do: if a new menu starts with a popup of two
    // commands, the popup gets 1 and the commands 2 and 3.
    item.key = next_key_++;
    item.shortcut = spec.shortcut;
    for (const auto& s : spec.items) item.items.push_back(make(s));
    return item;
}

MenuItem* Menu::find_mutable(int id) { return find_in(items_, id); }

const MenuItem* Menu::find(int id) const { return const_cast<Menu*>(this)->find_mutable(id); }

const MenuItem* Menu::find_key(int key) const { return with_key(items_, key); }

int Menu::state(int id) const {
    const MenuItem* item = find(id);
    return item ? static_cast<int>(item->state()) : -1;
}

// The flags replace both marks, so flags with neither bit enable the item. A result of 0 means it
// was enabled before, and -1 that it doesn't exist.
int Menu::enable(int id, unsigned flags) {
    MenuItem* item = find_mutable(id);
    if (!item) return -1;
    const int before = static_cast<int>(item->state() & (MF_GRAYED | MF_DISABLED));
    item->greyed = (flags & MF_GRAYED) != 0;
    item->disabled = !item->greyed && (flags & MF_DISABLED) != 0;
    return before;
}

int Menu::check(int id, unsigned flags) {
    MenuItem* item = find_mutable(id);
    if (!item) return -1;
    const int before = item->checked ? static_cast<int>(MF_CHECKED) : 0;
    item->checked = (flags & MF_CHECKED) != 0;
    item->ever_checked = item->ever_checked || item->checked;
    return before;
}

bool Menu::insert_before(int before_id, unsigned flags, int new_id, const std::string& text) {
    std::vector<MenuItem>* list = nullptr;
    std::size_t pos = 0;
    if (!locate(items_, before_id, list, pos)) return false;
    MenuItemSpec added;
    added.text = (flags & MF_SEPARATOR) ? std::string() : text;
    added.id = new_id;
    added.flags = flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // Inserting can move this list's items in memory, so pointers from an earlier find may no
    // longer hold. make only draws a new key and leaves items_ alone, so list and pos still fit.
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(pos), make(added));
    return true;
}

const MenuItem* Menu::find_shortcut(const std::string& shortcut) const {
    // Items without a shortcut hold an empty string, so an empty request would otherwise match the
    // first of them.
    return shortcut.empty() ? nullptr : with_shortcut(items_, shortcut);
}

bool Menu::remove(int id) { return remove_from(items_, id); }

bool Menu::can_choose(int id) const {
    const MenuItem* item = find(id);
    return item && !item->disabled && !item->greyed;
}

}  // namespace qm
