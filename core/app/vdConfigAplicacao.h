#pragma once
// The configuration the main window's form carries, and the database kind the
// program starts with (from the settings file named after the program).
#include <QString>

enum class TvdcaDBType {
    vdcaDBtypeParadox = 0,
    vdcaDBtypeMSAccess = 1,
    vdcaDBtypeInterbase = 2,
    vdcaDBtypeFirebird = 3,
    vdcaDBtypeOracle = 4,
    vdcaDBtypeSybase = 5,
    vdcaDBtypeSQLServer = 6,
    vdcaDBtypePostgreSQL = 7,
    vdcaDBtypeMySQL = 8,
};

// [DataBase Type] DBType of "<program>.ini" in the given folder: "Firebird" gives
// vdcaDBtypeFirebird; no section or no key leaves vdcaDBtypeMSAccess. An upper-case
// ".EXE" is cut from the program name; any other extension stays part of it.
TvdcaDBType LeTipoBancoInicial(const QString& arquivoPrograma, const QString& pasta);

struct TvdConfigAplicacao {
    bool AtivaSeguranca = false;
    bool MultiLanguage = false;
    QString cdSistema;
    QString NomeSistema;
    QString FormDeLogin;
    QString TabelaUsuario;
    TvdcaDBType vdcaDBType = TvdcaDBType::vdcaDBtypeMSAccess;
    QString vdPastaRelatorios = QStringLiteral("RELS");
};
