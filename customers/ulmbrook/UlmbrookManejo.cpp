/*
 * Plain tests over a tree item and a row, with no database access: a refusal needs both a feed
 * item and a row the import flagged, and anything else gets an empty text.
 */
#include "customers/ulmbrook/UlmbrookManejo.h"

#include "core/text/Traduz.h"
#include "data/herd/GuardaManejo.h"

bool ItemVendaUlmbrook(int item) { return item == 40 || item == 41 || item == 51 || item == 61 || item == 71; }

bool ItemRacaoUlmbrook(int item) {
    return item == 9 || item == 22 || item == 36 || item == 46 || item == 56 || item == 66 || item == 76;
}

bool ConsumoImportadoUlmbrook(const TLinhaManejo& linha) {
    // Trimmed and upper-cased, so " s" counts as imported and an empty flag does not.
    return linha.Texto(QStringLiteral("flImportaUlmbrook")).trimmed().toUpper() == QLatin1String("S");
}

QString RecusaConsumoImportadoUlmbrook(int item, QChar modo, const TLinhaManejo& linha) {
    if (!ItemRacaoUlmbrook(item) || !ConsumoImportadoUlmbrook(linha)) return {};
    // A mode other than 'A' gets the exclusion text.
    return modo == QLatin1Char('A') ? Traduz(QStringLiteral("Esse consumo de ração foi gerado automaticamente pela importação dos dados da "
                                                            "Trialis. Não é possível altera-lo."))
                                    : Traduz(QStringLiteral("Esse consumo de ração foi gerado automaticamente pela importação dos dados da "
                                                            "Trialis. Não é possível excluí-lo."));
}
