// Covering categories (see CategoriasCobertura.h).
#include "data/reports/CategoriasCobertura.h"
#include "core/sql/RotuloSQL.h"

#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"

namespace {

// The caption is translated first and then made into SQL text, so the query itself returns it in
// the user's language.
QString texto(const QString& t) { return RotuloSQL(TraduzSemAtalho(t)); }

}  // namespace

// Expressao is inserted as it stands and is reached when none of the three tests is true. A NULL
// cdPrimeiraCobertura makes the first comparison unknown, so such a row goes on to the weaning
// tests.
QString RetornaCategoriaCobertura(const QString& Expressao) {
    return QStringLiteral("IIF(C.cdCobertura > c1.cdPrimeiraCobertura, ") + texto(QStringLiteral("Recoberturas")) +
           QStringLiteral(",IIF(DAnt.dtDesmameAnterior IS NULL, ") + texto(QStringLiteral("Primíparas")) +
           QStringLiteral(",IIF(DAnt.dtDesmameAnterior > C.dtCobertura, ") + texto(QStringLiteral("Lactante Coberta")) +
           QStringLiteral(", ") + Expressao + QStringLiteral(")))");
}

// The tests must stay the same, in the same order, as in RetornaCategoriaCobertura, or a caption
// would be sorted under another group's key. Ascending, the groups come out as Primíparas,
// Recoberturas, Lactante Coberta.
QString RetornaOrdemCategoriaCobertura(const QString& Expressao) {
    return QStringLiteral("IIF((C.cdCobertura > c1.cdPrimeiraCobertura), -97, IIF((DAnt.dtDesmameAnterior IS NULL), -98, "
                          "IIF(DAnt.dtDesmameAnterior > C.dtCobertura, -96,") +
           Expressao + QStringLiteral(")))");
}

QString RetornaDescricaoIDC(const QString& Descricao) { return RetornaCategoriaCobertura(Descricao); }

QString RetornaOrdemIDC(const QString& Ordem) { return RetornaOrdemCategoriaCobertura(Ordem); }
