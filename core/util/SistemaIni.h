#pragma once
// Sistema.ini in the data folder, shared by every program of the suite.
#include <QString>

class TIniFile;

QString CaminhoIniSistema();
TIniFile& IniSistema();
QString LeIniSistema(const QString& secao, const QString& chave, const QString& padrao = {});
bool GravaIniSistema(const QString& secao, const QString& chave, const QString& valor);
// [Config] AbreVarios = "S" lets several copies of the program run at once.
bool PermiteVariasInstancias();
