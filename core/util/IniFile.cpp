/*
 * Keeps an INI file in memory as ordered sections of ordered entries, with comments and blank
 * lines held as entries too, so that a save can put them back in place. Reads and writes first go
 * through reloadIfChanged, which parses again only when the file's time or size differs from the
 * last load. Writers change the memory copy and then call save, which rewrites the whole file.
 * That save records the new time and size, so the object does not reload its own write.
 */
#include "core/util/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QDir>

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName) { reloadIfChanged(); }

void TIniFile::reloadIfChanged() const {
    QFileInfo fi(m_fileName);
    const QDateTime stamp = fi.exists() ? fi.lastModified() : QDateTime();
    const qint64 size = fi.exists() ? fi.size() : -1;
    // The test for an empty list forces the first load. For a missing file the null time and size
    // -1 equal the initial members, and without it the unnamed section below would never be
    // created.
    if (stamp == m_loadedStamp && size == m_loadedSize && !m_sections.empty()) return;
    m_loadedStamp = stamp;
    m_loadedSize = size;
    m_sections.clear();
    // Lines before the first header need a section to go into, so back() is valid from the start.
    // Its null name keeps it out of lookups and section lists.
    m_sections.push_back(Section{});
    QFile f(m_fileName);
    // A missing file ends here with just the unnamed section: reads return their defaults and the
    // first write creates the file.
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray raw = f.readAll();
    QString text = QString::fromUtf8(raw);
    // A leading byte order mark would keep a first line such as "[Geral]" from being seen as a
    // header. It is not written back on save.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        // Text ending in a line break splits into one extra empty item. Keeping it would add a
        // blank line to the file with every load and save.
        if (i == lines.size() - 1 && line.isEmpty()) break;
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            m_sections.push_back(Section{trimmed.mid(1, trimmed.size() - 2), {}});
            continue;
        }
        const int eq = line.indexOf('=');
        // The whole line goes into key, untrimmed, so save can write it back as it was. Blank
        // lines take this path as well.
        if (eq < 0 || trimmed.startsWith(';')) {
            m_sections.back().entries.push_back(Entry{line, {}, true});
            continue;
        }
        // Only the first '=' splits: "a = b=c" gives key "a" and value " b=c", with the leading
        // space kept.
        m_sections.back().entries.push_back(Entry{line.left(eq).trimmed(), line.mid(eq + 1), false});
    }
}

const TIniFile::Section* TIniFile::findSection(const QString& name) const {
    // When a section name appears twice, the first one wins and the keys of the later one are not
    // found.
    for (const auto& s : m_sections)
        if (!s.name.isNull() && s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

TIniFile::Section* TIniFile::findSection(const QString& name) {
    return const_cast<Section*>(static_cast<const TIniFile*>(this)->findSection(name));
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    reloadIfChanged();
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            if (!e.isComment && e.key.compare(key, Qt::CaseInsensitive) == 0) return e.value;
    return defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int v = ReadString(section, key).trimmed().toInt(&ok);
    // Text that is not a whole int, such as "12a", an empty value or a number out of range, gives
    // the default.
    return ok ? v : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any number other than 0 is true. A word such as "True" is not a number, so it gives the
    // default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    reloadIfChanged();
    Section* s = findSection(section);
    if (!s) {
        m_sections.push_back(Section{section, {}});
        // The pointer is taken after push_back, which may move the sections to new memory.
        s = &m_sections.back();
    }
    bool found = false;
    // An existing key keeps its position and spelling, and only its value changes. With duplicates
    // the first is updated, the same one ReadString returns.
    for (auto& e : s->entries)
        if (!e.isComment && e.key.compare(key, Qt::CaseInsensitive) == 0) { e.value = value; found = true; break; }
    if (!found) {
        // keep trailing blank lines after the new key's section content
        auto it = s->entries.end();
        while (it != s->entries.begin() && (it - 1)->isComment && (it - 1)->key.trimmed().isEmpty()) --it;
        s->entries.insert(it, Entry{key, value, false});
    }
    return save();
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const {
    reloadIfChanged();
    return findSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    reloadIfChanged();
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            if (!e.isComment && e.key.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    reloadIfChanged();
    QStringList keys;
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            if (!e.isComment) keys << e.key;
    return keys;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
    reloadIfChanged();
    QStringList lines;
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            if (!e.isComment) lines << e.key + '=' + e.value;
    return lines;
}

QStringList TIniFile::ReadSections() const {
    reloadIfChanged();
    QStringList names;
    for (const auto& s : m_sections)
        if (!s.name.isNull()) names << s.name;
    return names;
}

// The section's comments go with it. A missing section returns true without touching the disk.
bool TIniFile::EraseSection(const QString& section) {
    reloadIfChanged();
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (!it->name.isNull() && it->name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.erase(it);
            // Returning right after the erase matters: the iterator is no longer valid for another
            // turn of the loop.
            return save();
        }
    return true;
}

bool TIniFile::DeleteKey(const QString& section, const QString& key) {
    reloadIfChanged();
    if (Section* s = findSection(section))
        for (auto it = s->entries.begin(); it != s->entries.end(); ++it)
            if (!it->isComment && it->key.compare(key, Qt::CaseInsensitive) == 0) {
                s->entries.erase(it);
                return save();
            }
    return true;
}

// Rewrites the file even when nothing changed, and creates it if it does not exist.
bool TIniFile::UpdateFile() {
    reloadIfChanged();
    return save();
}

// Writes UTF-8 with CRLF line ends whatever the file had before. Keys were trimmed on load, so "a
// = 1" comes back as "a= 1".
bool TIniFile::save() {
    QString out;
    for (const auto& s : m_sections) {
        if (!s.name.isNull()) out += '[' + s.name + "]\r\n";
        for (const auto& e : s.entries)
            out += (e.isComment ? e.key : e.key + '=' + e.value) + "\r\n";
    }
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one only in commit, so a failed
    // save leaves the old content. An error in write also makes commit return false.
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(out.toUtf8());
    if (!f.commit()) return false;
    QFileInfo fi(m_fileName);
    m_loadedStamp = fi.lastModified();
    m_loadedSize = fi.size();
    return true;
}
