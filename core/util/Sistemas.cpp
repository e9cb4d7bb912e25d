/*
 * Turns an edition code or a program file name into an edition object. A name is first mapped to a
 * code and then goes through GetSistema, so a new edition needs an entry in both places. Each
 * successful lookup builds a new object: compare editions by GetCodigo(), not by pointer.
 */
#include "core/util/Sistemas.h"

#include <QCoreApplication>
#include <QFileInfo>

ISistemaPtr TFabricaSistema::GetSistema(int codigo) {
    switch (codigo) {
    case 10: return std::make_shared<TMirel>();
    case 12: return std::make_shared<TMirelMult>();
    default: return nullptr;
    }
}

ISistemaPtr TFabricaSistema::GetSistemaPorArquivo(const QString& arquivo) {
    QString nome = arquivo.toUpper();
    if (!nome.contains('.')) nome += QStringLiteral(".EXE");
    // 0 has no case in GetSistema, so an unknown name ends as an empty pointer.
    int codigo = 0;
    if (nome == QLatin1String("MIREL.EXE")) codigo = 10;
    else if (nome == QLatin1String("MIREL_MULT.EXE")) codigo = 12;
    return GetSistema(codigo);
}

ISistemaPtr TFabricaSistema::GetSistemaExecutavel() {
    QString arquivo;
    // The path needs an application object; without one the name becomes ".EXE", matches nothing
    // and edition 10 is used.
    if (QCoreApplication::instance()) arquivo = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (ISistemaPtr s = GetSistemaPorArquivo(arquivo)) return s;
    return GetSistema(10);
}
