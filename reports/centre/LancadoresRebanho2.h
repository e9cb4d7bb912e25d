#pragma once
// The report centre's launchers of the boar productivity, the gilt map, the body condition,
// the first-parity performance, the lots on the farm and the hospital and declassified-piglet
// cards, with the retention targets' grid of the retention page. What they decide (templates,
// lots, phases, periods) is in the free functions here, testable without a window.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TfmrRelManejo;
class TRelatorio;
struct TComponenteImpresso;
struct TModeloRelManejo;

// "Lotes na granja": the template by report type (0 summary, 1 complete, 2 balances only,
// 3 by location); empty (nothing printed) for the location type when the farm's location
// setting is neither "A" nor "L", and for any other type.
QString ModeloLotesGranja(int tipo, const QString& sistemaProducao, const QString& localizacao);

// The fixed lot of the card and its phase text: the declassified piglets' lot -(farm) - 2000
// with the phase given; the hospital's 5 - 6 x farm with the phase given, or every phase (empty)
// for phase 7.
struct TLoteFichaHospital {
    int lote = 0;
    QString fase;
};
TLoteFichaHospital LoteFichaHospital(int granja, int fase, bool desclassificados);

// The boar productivity's ages: a number above 0 as text, else empty (no bound).
QString IdadeLimite(int idade);

// The retention targets' cells: one decimal with thousands separators ("1.234,5"), and back.
QString TextoMetaRetencao(double valor);
double ValorMetaRetencao(const QString& texto);
// The grid's row captions: "Cobertas", "Parto 1" .. "Parto 10".
QString LegendaMetaRetencao(int linha);
// A typed target above the maximum: the message's text, empty when within it.
QString MensagemMetaRetencaoAcima(double valor);
// A key typed over the targets' grid (its text) reaches it when it is a digit or a control key.
bool TeclaAceitaGradeMetas(const QString& texto);

// Callbacks of these launchers' templates. A lot's text: a link for a lot of the register, red
// without a link for the fixed lots (codes below 0); the exit forecast only for the former; the
// low-viability and carcass-typing columns by the farm's flags.
void LinkLotePrint(TComponenteImpresso& c);
void eventoMostraPrevisaoSaida(TComponenteImpresso& c);
void eventoMostraBaixaViabilidade(TComponenteImpresso& c);
void eventoMostraInformacoesTipificacao(TComponenteImpresso& c);
// The first-parity report's weight columns and their lines: the lines "ppLinePeso1".."3" (those the
// template has) show exactly when "ppDBNmCampo1" exists and shows a text, the line
// "ppLineLeitaoBaixaViabilidade" likewise with "ppDBNmCampo4"; a covering before the entry (its
// interval in "ppDBIntervaloEntradaCobertura" marked " *") shows the hidden note "ppLabelInformativo".
void ppDBNmCampo1Print(TComponenteImpresso& c);
void ppDBLeitaoBaixaViabilidadePrint(TComponenteImpresso& c);
void ppDBIntervaloEntradaCoberturaPrint(TComponenteImpresso& c);
// The component spans the column it prints in: left 0, the column's width less 1.146 mm.
void eventoTamanhoColunaPrint(TComponenteImpresso& c);
QStringList EventosLancadoresRebanho2();
void RegistraEventosRebanho2(TRelatorio& relatorio);

// Pre-cull marks of the worst sows' productivity report: a click on a mark is honoured when it
// is the first or comes at least 500 ms after the last honoured one (a double click toggles once).
bool CliquePreDescarteHonrado(qint64 ultimoMs, qint64 agoraMs);
// The clock of those clicks, in milliseconds (null: the system's); tests put back null.
void DefineRelogioPreDescarte(std::function<qint64()> relogio);

// The retention rate of cycle n against its target: the farm's colour below the goal when under
// it, the colour above the goal when equal or over (codes 1 red, 2 blue, 3 green, else black).
QColor CorMetaRetencao(double valor, double meta, int corAbaixo, int corAcima);

// The forecasts' breeds line (items 22 and 26; empty for others): "<sow label>: <breed>", nine
// blanks, "<boar label>: <breed>" and nine blanks + "Ciclo: n", each part only when chosen; the
// labels lose their "&"; trimmed, so a boar breed alone has no leading blanks.
QString TextoRacasPrevisao(int item, const QString& rotuloMatriz, const QString& racaMatriz, const QString& rotuloMacho,
                           const QString& racaMacho, const QString& ciclo);
// The cycle in red from the second covering attempt of the cycle on (black in black and white).
QColor CorCicloTentativas(int tentativas, bool pretoBranco);
// The sow productivity's ordering column shaded: the shape tagged ordering index + 10.
QColor FundoOrdenacaoProdutividade(int tag, int ordenacao);
// The integrator whose reports leave out the component (by name, any case).
bool OcultaPorIntegradora(const QString& integradora);

// The templates these launchers print with the data sets they open, for the template contract.
QList<TModeloRelManejo> ModelosRebanho2();

// What the printed item's page of these launchers holds, in the terms the callbacks read
// (the subtitle's type, ordering, mating kind and period).
struct TFiltrosRelManejo;
void LeFiltrosRebanho2(TfmrRelManejo& janela, TFiltrosRelManejo& filtros);

// Adds the controls these launchers read that the pages lack and registers the launchers.
void RegistraLancadoresRebanho2(TfmrRelManejo& janela);
