#pragma once
// The farm's validation limits (emrParamValidacao) and the checks of typed values against
// them. Each check answers a TResultadoValidacao: a refusal (message and its values, for the
// error dialog) or what to do with the field label's alert mark. The routines that show the
// dialog, focus the control and set the mark are in ui/herd/ValidacoesRebanho.h.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class TvdConnection;
class TvdQuery;

// Permitted range: what may be saved. Acceptable range (inside it): what is expected.
struct TLimitesValidacao {
    double minPermitido = 0, maxPermitido = 0, minAceitavel = 0, maxAceitavel = 0;
};

enum class TAcaoMarca { Limpa, Mostra, Mantem };

struct TResultadoValidacao {
    bool recusado = false;
    QString mensagem;  // template with "%p" placeholders
    QStringList valores;
    TAcaoMarca marca = TAcaoMarca::Mantem;
    QString dica;  // the alert hint when the mark is shown
    // The message as the dialog shows it.
    QString MensagemCompleta() const;
};

// One limit the program reads: a field, on each of its screens, in each of its phases. Each is
// declared once, as a static object beside the code that reads it, and the readers below take
// the declaration rather than a name: so LimitesLidos() lists every limit the program reads,
// and the seed can be checked against it.
class TLimiteLido {
public:
    TLimiteLido(QStringList telas, QList<int> fases, QString campo);
    ~TLimiteLido();
    TLimiteLido(const TLimiteLido&) = delete;
    TLimiteLido& operator=(const TLimiteLido&) = delete;
    const QStringList nmTelas;
    const QList<int> fases;
    const QString nmCampo;
};
// The declarations of every library loaded, in load order.
QList<const TLimiteLido*> LimitesLidos();
// The declaration of `campo` among those of a form that picks its field at run time; null
// when it is none of them.
const TLimiteLido* LimiteDaLista(std::initializer_list<const TLimiteLido*> lista, const QString& campo);

// The limits of the query's current row (columns minPermitido .. maxAceitavel).
TLimitesValidacao LimitesDoRegistro(const TvdQuery& parametros);
// Moves the open query to its first row whose nmCampo equals the name (case counts);
// false (and at its end) when there is none.
bool LocalizaCampo(TvdQuery& parametros, const TLimiteLido& campo);
// The row of one screen, phase and field; false when there is none.
bool LeLimitesValidacao(TvdConnection& conexao, const QString& nmTela, int cdFase, const TLimiteLido& campo,
                        TLimitesValidacao& limites);

// A number as the messages write it: shortest form, the program's decimal separator, no grouping.
QString TextoNumeroMensagem(double valor);

// Interval in days between two events of an animal (start S, end E, start date).
TResultadoValidacao AvaliaLimitesCampo(const TLimitesValidacao& l, int dias, const QString& animal,
                                       const QString& eventoInicio, const QString& eventoFim, const QDate& dataInicio);
// A typed quantity (weights, counts, backfat, ages); limits rounded to `decimais`. Without
// a label (`temRotulo` false) the mark is left alone.
TResultadoValidacao AvaliaLimitesEdicao(const TLimitesValidacao& l, double valor, const QString& operacao,
                                        const QString& unidade, int decimais, bool temRotulo);

// A batch's age at a movement against the phase's exit goal and the "IdadeMedia" limits
// (null `linha`: no row, the defaults 0..999 apply; `semLimites`: 0..999999).
TResultadoValidacao AvaliaLimitesDesmame(const TLimitesValidacao* linha, bool semLimites, const QString& lote,
                                         int idade, QChar movimento, int fase, const QDate& dataBase);
// The goal (days) of a phase's exit: 2 DiasLactacao_R, 3 IdadeSaida_PC, 4 _C, 5 _RC, 6 _T; else 0.
int MetaSaidaFase(int fase);
// Reads the "IdadeMedia" row (`idadeMedia`) for the movement check; phase 2 reads the weaning
// screen's row.
bool LeLimitesDesmame(TvdConnection& conexao, int fase, const QString& nmTela, const TLimiteLido& idadeMedia,
                      TLimitesValidacao& limites);

// Alert hints, placeholders filled here.
QString FormataMensagemOrdemEventos(const QString& animal, const QString& eventoInicio, const QString& eventoFim,
                                    const QString& data, const QString& valor, const QString& minimo,
                                    const QString& maximo);
QString FormataMensagemIntervalo(const QString& valor, const QString& unidade, const QString& operacao,
                                 const QString& minimo, const QString& maximo);
QString FormataMensagemLimite(const QString& lote, const QString& fase, const QString& data, const QString& diferenca,
                              const QString& direcao);
