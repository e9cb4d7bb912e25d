#pragma once
// What the product's entry forms add to the life cycle, without a window: the validation
// parameters of a screen and phase, the integrator key ranges per screen, and the
// future-date rule.
#include <QDate>
#include <QString>

class TvdConnection;
class TvdQuery;
class TLimiteLido;

// Opens emrParamValidacao for the screen and phase into `qyParam` (phase 8 reads phase 6's
// rows); mode E loads nothing.
void CarregaParametrosValidacao(TvdQuery& qyParam, const QString& nmTela, int cdFase, QChar operacao,
                                const QString& faseValidacao8 = QStringLiteral("6"));
// Positions `qyParam` on the row of the field; raises "Parâmetro de validação não encontrado.".
void LocalizaParametroValidacao(TvdQuery& qyParam, const TLimiteLido& campo);

// The next key of a screen with an integrator range in emrControleTelasIntegradora, drawn from
// the range's own generator: above every key strictly inside the range and never handed to two
// users. Empty when the screen has no range or the range cannot be read; raises when the range
// is invalid or used up.
QString ProximoCodigoFaixaIntegradora(TvdConnection& conexao, const QString& nmTela, const QString& tabela,
                                      const QString& campoChave);

// True when the date lies after today.
inline bool DataFutura(const QDate& data, const QDate& hoje) { return data.isValid() && data > hoje; }
