#pragma once
// The farm's standing in the maker's yearly championship without a window: the status read from
// the service's JSON answer, the edition list, the request's address, the request itself (on a
// worker, with a time-out) and what the page shows for an answer.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <future>
#include <memory>

class TObjetoPremiale {
public:
    bool participante = false;
    QChar statusEdicao = QLatin1Char('A');  // 'A' open, 'E' under audit, 'F' closed
    QDate dataUltimaExportacao;             // invalid: never
    int posicaoBrasil = 0, posicaoEstado = 0;
    QString nomeEstado;
    int totalBrasilInscritas = 0, totalEstadoInscritas = 0, totalBrasil = 0, totalEstado = 0;
    QChar flagSituacao;           // 'A' accepted, 'B' blocked
    QChar flagConsistenciaDados;  // 'C' consistent, 'I' inconsistent

    // False for an empty text or one that is not a JSON object (the values read before stay).
    bool LeJSON(const QString& texto);
    // "d-m-yyyy" to a date; invalid when a piece is not a number or the date does not exist.
    static QDate ConverteData(const QString& texto);
};

// "10º Edição - 2017" .. "8º Edição - 2015", then the seven fixed ones; the working date's year,
// one less in January.
QStringList EdicoesCampeonato(const QDate& dataTrabalho);
// The status request: the customer service host's detalhesGranjaPremiale with the serial
// number and farm, the edition (items - index) and the country.
QUrl EnderecoCampeonato(const QString& numeroSerie, const QString& empresa, int itens, int indice);
// Sistema.ini [Premiale]: the championship site and the customer service host.
QUrl SitePremiale();
QUrl ServicoClientePremiale();
// The registration e-mail to the support address.
QUrl EmailInscricaoPremiale(const QString& numeroSerie);

// One GET with time-outs; empty on any failure.
QByteArray BuscaCampeonato(const QUrl& endereco, int tempoLimiteSeg);

// The request running on its own thread; its end is waited for by polling.
struct TConsultaCampeonato {
    std::future<QByteArray> resposta;
    static std::unique_ptr<TConsultaCampeonato> Inicia(const QUrl& endereco, int tempoLimiteSeg);
    bool Concluida() const;
};
// Sistema.ini [Premiale] TempoLimite: seconds a request may take.
int TempoLimiteCampeonato();

// What the championship page shows for an answer.
struct TTelaCampeonato {
    enum TPagina { Indisponivel, Participante, NaoParticipante } pagina = Indisponivel;
    // participant
    QString totalBrasil, totalEstado, totalBrasilP, totalEstadoP, estado;
    QString posicaoBrasil, posicaoEstado, suaPosicao, avisoBloqueio;
    QString textoTotal;  // "inscritas" / "participantes"
    bool edicaoAberta = false, edicaoEncerrada = false, edicaoAuditoria = false, avaliacao = false;
    bool ultimoEnvio = false, envieSeusDados = false, mesesAtrasoVisivel = false;
    QString ultimaExportacao, mesesAtraso;
    // non-participant
    QString totalBrasil2;
    int topoLinkPremiale = 242;
};
TTelaCampeonato MontaTelaCampeonato(const QString& resposta, const QDate& dataTrabalho);
