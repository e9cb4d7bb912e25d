/*
 * Builds short captions for the herd screens: a piglet count with its noun, and the name of an
 * animal identification type.
 */
#include "core/herd/TextosRebanho.h"

#include "core/herd/GranjaRebanho.h"
#include "core/text/Traduz.h"

QString FormataQuantidadeLeitoes(int n) {
    return QString::number(n) + QLatin1Char(' ') + Traduz(n == 1 ? QStringLiteral("leitão") : QStringLiteral("leitões"));
}

QString RetornaValorOuNull(const QString& texto) {
    return texto.trimmed().isEmpty() ? QStringLiteral("NULL") : texto;
}

// The first letter of the flag decides, in upper case, so "B1" gives "Brinco"; an empty or other
// flag gives an empty caption.
QString NomeIdentificacao(const QString& flag) {
    QString nome;
    if (flag.startsWith(QLatin1Char('B'))) nome = QStringLiteral("Brinco");
    else if (flag.startsWith(QLatin1Char('M'))) nome = QStringLiteral("Mossa");
    else if (flag.startsWith(QLatin1Char('T'))) nome = QStringLiteral("Tatuagem");
    else return {};
    return SemAtalho(Traduz(nome, nome));
}

QString RotuloId1() { return NomeIdentificacao(ContextoGranja.flID1); }
QString RotuloId2() { return NomeIdentificacao(ContextoGranja.flID2); }
