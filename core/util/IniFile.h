#pragma once
// INI files in the Windows dialect the suite has always used: sections and keys
// match in any letter case, values are kept raw (no escaping, no quoting), and
// every write goes to disk at once so the other programs see it.
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Writes and saves at once; false when the file cannot be written.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const;        // the keys, in file order
    QStringList ReadSectionValues(const QString& section) const;  // "key=value" lines
    QStringList ReadSections() const;
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);
    // Saves pending state; writes are already saved, so this only reports whether the file is writable.
    bool UpdateFile();

private:
    struct Entry { QString key; QString value; bool isComment = false; };
    struct Section { QString name; std::vector<Entry> entries; };

    void reloadIfChanged() const;
    bool save();
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QString m_fileName;
    mutable std::vector<Section> m_sections; // section "" holds lines before the first header
    mutable QDateTime m_loadedStamp;
    mutable qint64 m_loadedSize = -1;
};
