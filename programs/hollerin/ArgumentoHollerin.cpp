/*
 * Sorts the first argument into a run mode, by its length first and its characters next, and picks
 * the edition by searching two paths for a marker.
 */
#include "programs/hollerin/ArgumentoHollerin.h"

#include <QFileInfo>

TArgumentoHollerin LeArgumentoHollerin(const QStringList& argumentos) {
    TArgumentoHollerin a;
    a.argumento = argumentos.value(0);
    const QString minusculo = a.argumento.toLower();
    // Words under five characters are settled in this block and never reach the file test.
    if (minusculo.size() < 5) {
        bool soMarcas = true;
        for (const QChar c : minusculo)
            if (c != QLatin1Char('-') && c != QLatin1Char('b') && c != QLatin1Char('s')) soMarcas = false;
        // "-bs" gives a silent run that also sets geraCopiaReparada; "-" or no argument leaves the
        // default Interativo; "-x" is Invalido.
        if (!soMarcas) a.tipo = TArgumentoHollerin::TTipo::Invalido;
        else if (minusculo.contains(QLatin1Char('s')) || minusculo.contains(QLatin1Char('b'))) a.tipo = TArgumentoHollerin::TTipo::Silencioso;
        a.geraCopiaReparada = soMarcas && minusculo.contains(QLatin1Char('b'));
        return a;
    }
    // A path keeps its letter case: the file system here tells letters apart.
    if (QFileInfo(a.argumento).isFile()) {
        a.tipo = TArgumentoHollerin::TTipo::Arquivo;
        a.arquivo = QFileInfo(a.argumento).absoluteFilePath();
    }
    return a;
}

ISistemaPtr EdicaoHollerin(const QString& pastaDados, const QString& arquivo) {
    const bool mult = pastaDados.contains(QLatin1String("MULT"), Qt::CaseInsensitive) ||
                      arquivo.contains(QLatin1String("MULT"), Qt::CaseInsensitive);
    return TFabricaSistema::GetSistema(mult ? 12 : 10);
}
