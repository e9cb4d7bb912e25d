#pragma once
// A template bound to its data sets and to the program's callbacks, laid out into pages.
//
// Two passes: the first lays the report out to learn the page count and each page's rows,
// the second lays it out again with those known, so "page N of M", last-page bands and
// page totals shown in a page header come out right. Callbacks run in both passes.
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Documento.h"
#include "reportengine/Modelo.h"

#include <QHash>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// A component of the report as its later prints take it (a template property a callback sets):
// another component's callback may show, hide, move or size it.
struct TAjusteComponente {
    bool visivel = true;
    double esquerda = 0, topo = 0, largura = 0, altura = 0;
};

class IContextoImpressao {
public:
    virtual ~IContextoImpressao() = default;
    virtual QVariant ValorCorrente(const QString& dados, const QString& coluna) const = 0;
    virtual bool TemColuna(const QString& dados, const QString& coluna) const = 0;
    virtual QString TextoComponente(const QString& nome) const = 0;
    virtual int Pagina() const = 0;
    virtual int TotalPaginas() const = 0;  // 0 in the first pass
    virtual int Passo() const = 0;         // 1 or 2
    virtual QString Destino() const = 0;
    // The component of that name (the first, sub-reports included); what a callback sets there
    // holds for its prints from then on, its own band's included. Null when the template lacks it.
    virtual TAjusteComponente* Componente(const QString&) const { return nullptr; }
    // The width of a column of what is printing (millimetres): a column sub-report's column,
    // another sub-report's own width, else the report's printable width.
    virtual double LarguraColuna() const { return 0; }
    // The rows of a whole data set (0 when the report has none of that name).
    virtual int NumLinhas(const QString&) const { return 0; }
};

// The component being printed, as a callback sees and changes it.
struct TComponenteImpresso {
    const TComponenteModelo& modelo;
    const IContextoImpressao& contexto;
    QString dados;  // the data set behind the component
    QString texto;
    QColor corFonte;
    bool visivel = true;
    double esquerda = 0, topo = 0, largura = 0, altura = 0;
    bool sublinhado = false;
    double tamanhoFonte = 8;  // points
    // Fill of a shape, background of a text; invalid: the template's own.
    QColor corFundo;
    bool negrito = false;  // the template's weight before the callback

    QString Nome() const { return modelo.nome; }
    // The component's tag for this occurrence: the template's unless a callback set another.
    int Tag() const { return tagImpressa ? *tagImpressa : modelo.tag; }
    void SetTag(int t) { tagImpressa = t; }
    // A column of the component's own data set, current row.
    QVariant Valor(const QString& coluna) const { return contexto.ValorCorrente(dados, coluna); }
    bool TemColuna(const QString& coluna) const { return contexto.TemColuna(dados, coluna); }
    // Another component of the report (see IContextoImpressao::Componente).
    TAjusteComponente* Outro(const QString& nome) const { return contexto.Componente(nome); }

    std::optional<int> tagImpressa;  // through SetTag
};

struct TBandaImpressa {
    const TBandaModelo& modelo;
    const IContextoImpressao& contexto;
    bool visivel = true;
};

using TEventoImpressao = std::function<void(TComponenteImpresso&)>;
using TEventoTexto = std::function<void(TComponenteImpresso&, QString& texto)>;
using TEventoBanda = std::function<void(TBandaImpressa&)>;
// A clickable occurrence being drawn: the handler sets the key the click reads back.
using TEventoComando = std::function<void(TComponenteImpresso&, int& chave)>;

struct TOpcoesGeracao {
    QString destino = QStringLiteral("Screen");  // "Screen", "Printer" or a file device
    bool pretoBranco = false;  // text in black on white, before callbacks colour it
};

class TRelatorio {
public:
    explicit TRelatorio(const TModeloRelatorio& modelo);

    // The template copy this report prints; windows adjust components by name here.
    TModeloRelatorio& Modelo() { return m_modelo; }
    const TModeloRelatorio& Modelo() const { return m_modelo; }

    void SetTitulo(const QString& t) { m_titulo = t; }
    const QString& Titulo() const { return m_titulo; }

    // The main data set under the template's name ("ppGeral"), others under theirs.
    void DefineDados(const QString& nome, std::shared_ptr<const IConjuntoDados> dados);
    std::shared_ptr<const IConjuntoDados> Dados(const QString& nome) const;
    std::shared_ptr<const IConjuntoDados> DadosPrincipais() const { return Dados(m_modelo.dados); }

    void RegistraEvento(const QString& nome, TEventoImpressao f) { m_eventos[nome.toLower()] = std::move(f); }
    void RegistraEventoTexto(const QString& nome, TEventoTexto f) { m_eventosTexto[nome.toLower()] = std::move(f); }
    void RegistraEventoBanda(const QString& nome, TEventoBanda f) { m_eventosBanda[nome.toLower()] = std::move(f); }
    void RegistraEventoComando(const QString& nome, TEventoComando f) { m_eventosComando[nome.toLower()] = std::move(f); }
    // Callback names the template uses that the program has not bound (they are skipped).
    QStringList EventosNaoLigados() const;

    const TEventoImpressao* Evento(const QString& nome) const;
    const TEventoTexto* EventoTexto(const QString& nome) const;
    const TEventoBanda* EventoBanda(const QString& nome) const;
    const TEventoComando* EventoComando(const QString& nome) const;

    // Throws EvdErro when the main data set is missing or a computed column is malformed.
    TDocumentoRelatorio Gera(const TOpcoesGeracao& opcoes = {}) const;

private:
    TModeloRelatorio m_modelo;
    QString m_titulo;
    std::map<QString, std::shared_ptr<const IConjuntoDados>> m_dados;  // lower-case names
    QHash<QString, TEventoImpressao> m_eventos;
    QHash<QString, TEventoTexto> m_eventosTexto;
    QHash<QString, TEventoBanda> m_eventosBanda;
    QHash<QString, TEventoComando> m_eventosComando;
};

// Values as reports show them: numbers through the display masks (FormataMascara),
// dates as "dd/MM/yyyy" unless the pattern says otherwise; empty for null.
QString FormataValorRelatorio(const QVariant& valor, const QString& formato);
