/*
 * Picks the database kind at start from one key of the settings file named after the program, and
 * falls back to Access when the key is empty or holds an unknown name.
 */
#include "core/app/vdConfigAplicacao.h"

#include "core/util/IniFile.h"

#include <QFileInfo>

TvdcaDBType LeTipoBancoInicial(const QString& arquivoPrograma, const QString& pasta) {
    QString nome = QFileInfo(arquivoPrograma).fileName();
    const int exe = nome.indexOf(QLatin1String(".EXE"));
    if (exe >= 0) nome = nome.left(exe);
    QString dir = pasta;
    if (!dir.endsWith('/')) dir += '/';
    TIniFile ini(dir + nome + QStringLiteral(".ini"));
    const QString valor = ini.ReadString(QStringLiteral("DataBase Type"), QStringLiteral("DBType")).trimmed();
    if (valor.isEmpty()) return TvdcaDBType::vdcaDBtypeMSAccess;
    static const char* const nomes[] = {"Paradox", "MSAccess", "Interbase", "Firebird", "Oracle",
                                        "Sybase",  "SQLServer", "PostgreSQL", "MySQL"};
    // The position in the list is the enum value, so both must keep one order: "firebird" matches
    // at i = 3, vdcaDBtypeFirebird.
    for (int i = 0; i < 9; ++i)
        if (valor.compare(QLatin1String(nomes[i]), Qt::CaseInsensitive) == 0) return static_cast<TvdcaDBType>(i);
    return TvdcaDBType::vdcaDBtypeMSAccess;
}
