#pragma once
// The report centre's template callbacks: one registry, bound by name into every report the
// window prints. Each rule reads TContextoRelManejo (what the window shows when it prints) and
// the farm context (ContextoGranja: settings, terms and goals), so a test sets both without
// the window.
#include "reportengine/Relatorio.h"
#include "reports/centre/LancadoresListas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The filter values of the printed item's page, as the window read them.
struct TFiltrosRelManejo {
    int tipoRelatorio = 0;           // the item's report-type choice (sow list, boar list, lots ...)
    QString agrupamentoCobertas;     // item 12: the chosen grouping's text
    QString ciclo;                   // cycle text
    QString raca, procedencia, fornecedor, localizacao;  // nmRaca, nmEntidade, nmSala of the choices
    bool racaVisivel = true;         // items 13/23: the breed panel
    bool localizacaoVisivel = false; // the room search of the page
    int diasDe = 0, diasAte = 0;     // the item's day range
    int idadeSelecaoMarra = 0, idadeCoberturaMarra = 0;  // item 7
    QString grupoCobertura;          // items 13/23
    int idade1CioDe = 0, idade1CioAte = 0;
    QString cioCobertura;
    double taxaRetorno = 0;          // item 74
    QDate inicio, fim;               // the item's period
    QDate dataEstoque;               // item 72: the stock page's date
    bool informacoesFinanceiras = false;  // "Mostrar informações financeiras"
    bool fichaGrupo = false;         // sow card of a group of sows
    bool fichaDuasPorFolha = false;  // ... printed two per sheet
    // The animal lists, cards, stock and gilt reports (LancadoresListas.h).
    TFiltrosListasAnimais listas;
};

struct TContextoRelManejo {
    int item = -1;          // the selected tree item
    int fase = 0;           // tag of the phase button that is down
    QString tituloItem;     // caption of the selected tree node
    QString TituloHiperlink;
    int esquemaCor = 0;     // TEsquemaCor: 0 colour, 1 black and white, 2 black and white on paper
    QString destino = QStringLiteral("Screen");
    bool traducao = false;  // the translation engine is on
    TFiltrosRelManejo filtros;
    // Side effects of the filter text: FiltroRelatorio and the room search of item 2.
    std::function<void(const QString&)> DefineFiltroRelatorio;
    std::function<void(bool)> MostraLocalizacao;
};

class TEventosRelManejo {
public:
    TContextoRelManejo contexto;

    // Every callback name the registry binds (print, text and band events).
    static QStringList Nomes();
    // Binds every callback the report has not bound yet (a launcher's own binding stays).
    // The report's callbacks keep `eventos` alive.
    static void Registra(const std::shared_ptr<TEventosRelManejo>& eventos, TRelatorio& relatorio);

    // The launchers that print the attempt column start it afresh.
    void ZeraTentativas();
    // Each layout pass of the report starts the numbering again.
    void ReiniciaNoPasso(int passo);

    // Goal colour of an index (TColor): the farm's goal colour of the kind when the scheme
    // colours on this destination, black otherwise.
    int CorIndiceMeta(int tipoMeta, int corAcima, double valor, int corAbaixo) const;
    // Any colour a callback chooses, by the scheme and destination.
    QColor CorConformeDestino(const QColor& cor) const;

    QString TituloRelatorio() const;
    QString SubTituloRelatorio() const;
    QString FiltrosRelatorio() const;  // with its prefix; sets FiltroRelatorio
    QString IntervaloDatas() const;
    // Cycle/attempt text of a covering row (empty for a nurse-sow covering).
    QString TentativasCiclo(const QVariant& cdCobertura, const QVariant& maeDeLeite, const QVariant& ciclo);
    // Running-day number + the rest of the text unless the calendar kind is 'G'.
    static QString DataConformeCalendario(const QString& texto, QChar tipoCalendario);
    // Lines of a task list "tarefa#detalhe;tarefa;".
    static QString FormataTarefas(const QString& tarefas);

private:
    struct TTentativas {
        QVariant ultimaCobertura;
        int ciclo = 1, tentativa = 0;
        QString texto;
        int passo = 0;
    } m_tentativas;
};
