#pragma once
// The herd checks as the entry forms call them: a refusal shows the error dialog, puts
// the focus back on the control (date checks also clear it) and stops with
// EAbortSilencioso; a value outside the expected range sets the label's alert mark.
// The decisions themselves are in core/herd.
#include "core/herd/LimitesValidacao.h"
#include "core/herd/OrdemEventos.h"

class QLineEdit;
class QWidget;
class TvdConnection;
class TvdQuery;
class TvdStaticText;

// Sets or clears the label's alert mark and hint (a null label is left alone).
void AplicaMarcaAlerta(TvdStaticText* rotulo, const TResultadoValidacao& r);

void ValidaDataEvento(QWidget* controleData, const QDate& data, const TEventoVizinho& anterior,
                      const TEventoVizinho& proximo, const QString& nomeOperacao);
void ValidaLimitesCampo(const TLimitesValidacao& l, QWidget* controle, TvdStaticText* rotulo, int dias,
                        const QString& animal, const QString& eventoInicio, const QString& eventoFim,
                        const QDate& dataInicio);
void ValidaLimitesEdicao(const TLimitesValidacao& l, QWidget* edit, TvdStaticText* rotulo, double valor,
                         const QString& operacao, const QString& unidade, int decimais);
// Reads the "IdadeMedia" limits of the screen (unless `semLimites`) and checks the batch's age.
void ValidaLimitesDesmame(TvdConnection& conexao, QWidget* controleData, TvdStaticText* rotulo, const QString& lote,
                          int idade, QChar movimento, int fase, const QDate& dataBase, bool semLimites,
                          const QString& nmTela, const TLimiteLido& idadeMedia);

// True when the typed identification may be used (see IdentificacaoLivre); true without a
// check while the focus is on the cancel button. `registro` is the form's record (its key
// field is the record's own key outside insert mode "I").
bool ValidaIdentificacaoAnimal(TvdConnection& conexao, const TvdQuery* registro, QWidget* botaoCancelar,
                               const QLineEdit* edit, const QString& modo, const QString& campoChave,
                               const QString& tabela);
// Information about the sow's pre-cull (occurrence type 9), with its date and notes when found.
void MostraPreDescarte(TvdConnection& conexao, int cdMatriz);
// The question before changing a maternity stock count dated `acertoPosterior` (invalid: no
// such count, no question). True to go on.
bool ConfirmaAcertoEstoquePosterior(const QDate& acertoPosterior);
