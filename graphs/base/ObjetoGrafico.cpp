/*
 * Holds what a graph needs to be drawn, tabulated and printed, and what its screen remembers about
 * filters and slices. Callers fill the series and table columns through the adding methods.
 * GravaRecordset packs a query's rows into the byte array Dados, and CarregaRecordset rebuilds
 * them as an in-memory dataset, so the rows can be used again without the query. Those two must
 * read and write the same items in the same order. The screen object finds its entries by graph
 * code with plain searches through its lists.
 */
#include "graphs/base/ObjetoGrafico.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/Texto.h"
#include "reportengine/ConjuntoDados.h"

#include <QDataStream>
#include <QIODevice>

namespace {

// A column name from a caption: the special characters folded, then only what a name holds.
QString NomeColuna(const QString& texto) {
    QString r;
    // The limit of 128 is needed because isLetterOrNumber also accepts letters outside ASCII; one
    // that survives the folding is dropped. Spaces and signs go too, so texts that differ only in
    // those give the same name.
    for (QChar c : RetiraCaracteresEspeciais(texto))
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_') r += c;
    return r;
}

// First item of the stream in Dados. The reader takes it off before the column names, so it has to
// stay in front.
constexpr quint32 kVersaoDados = 1;

}  // namespace

TObjetoGrafico::TObjetoGrafico() = default;
TObjetoGrafico::~TObjetoGrafico() { Libera(); }

// The field's name doubles as the title.
void TObjetoGrafico::AdicionaSerie(const QString& campo) { AdicionaSerieTitulo(campo, campo); }

// Titles and fields are parallel lists: entry i of one belongs to entry i of the other, so they
// are added to and cleared together.
void TObjetoGrafico::AdicionaSerieTitulo(const QString& titulo, const QString& campo) {
    TitulosSeries << titulo;
    CamposSeries << campo;
}

void TObjetoGrafico::LimpaSeries() {
    TitulosSeries.clear();
    CamposSeries.clear();
}

// Base of the other column methods, which call it and then complete the entry it appended. The
// title is translated here, so callers pass the untranslated text; the field name is kept as
// given.
void TObjetoGrafico::AdicionaCampo(const QString& titulo, const QString& campo, const QString& formato, int largura, quint8 alinhamentoTitulo,
                                   quint8 alinhamento, QChar tipoTotal) {
    TCampoTabela c;
    c.Titulo = Traduz(titulo);
    c.Campo = campo;
    c.Formato = formato;
    c.Largura = largura;
    c.AlinhamentoTitulo = alinhamentoTitulo;
    c.Alinhamento = alinhamento;
    c.TipoTotal = tipoTotal;
    CamposTabela << c;
}

// Takes a caption rather than a field name: NomeColuna reduces it to a valid column name, and the
// total is drawn in black.
void TObjetoGrafico::AdicionaCampoTotal(const QString& titulo, const QString& texto, const QString& formato, int largura,
                                        quint8 alinhamentoTitulo, quint8 alinhamento, QChar tipoTotal, long double valorTotal) {
    AdicionaCampoTotalCor(titulo, NomeColuna(texto), formato, largura, alinhamentoTitulo, alinhamento, tipoTotal, valorTotal, Qt::black);
}

void TObjetoGrafico::AdicionaCampoTotalCor(const QString& titulo, const QString& campo, const QString& formato, int largura,
                                           quint8 alinhamentoTitulo, quint8 alinhamento, QChar tipoTotal, long double valorTotal,
                                           const QColor& cor) {
    AdicionaCampo(titulo, campo, formato, largura, alinhamentoTitulo, alinhamento, tipoTotal);
    // last() is the column that AdicionaCampo has just appended, so nothing may be added between
    // the two calls.
    CamposTabela.last().ValorTotal = valorTotal;
    CamposTabela.last().CorTotal = cor;
}

void TObjetoGrafico::AdicionaCampoGrupo(const QString& grupo, const QString& titulo, const QString& campo, const QString& formato,
                                        int largura, quint8 alinhamentoTitulo, quint8 alinhamento, QChar tipoTotal, int imagem) {
    AdicionaCampo(titulo, campo, formato, largura, alinhamentoTitulo, alinhamento, tipoTotal);
    CamposTabela.last().Grupo = Traduz(grupo);
    CamposTabela.last().Imagem = imagem;
}

void TObjetoGrafico::LimpaCamposTabela() { CamposTabela.clear(); }

// The graph takes ownership. The returned reference stays good while more series are added,
// because the list holds pointers and not the objects, but it ends when Series is cleared by Copia
// or Libera.
TSerieGrafico& TObjetoGrafico::AdicionaSerieGrafico(std::unique_ptr<TSerieGrafico> serie) {
    Series.push_back(std::move(serie));
    return *Series.back();
}

// Copies member by member, so a new member reaches the copy only if it is listed here. The source
// must be a different object, since this graph's series are cleared before the source's are read.
void TObjetoGrafico::Copia(const TObjetoGrafico& o) {
    Agrupado = o.Agrupado;
    cdBotaoFase = o.cdBotaoFase;
    cdItemId = o.cdItemId;
    cdGrafico = o.cdGrafico;
    cdSubGrafico = o.cdSubGrafico;
    Titulo = o.Titulo;
    Nome = o.Nome;
    NomeCompleto = o.NomeCompleto;
    TipoSerie = o.TipoSerie;
    Meta = o.Meta;
    MostraRotulos = o.MostraRotulos;
    Comparativo = o.Comparativo;
    TituloEixoValor = o.TituloEixoValor;
    TituloEixoCategoria = o.TituloEixoCategoria;
    AlturaImpressao = o.AlturaImpressao;
    CamposTabela = o.CamposTabela;
    CampoBarraProgresso = o.CampoBarraProgresso;
    CorTabela = o.CorTabela;
    CampoCategoria = o.CampoCategoria;
    NumeroFatias = o.NumeroFatias;
    Destacado = o.Destacado;
    LinhaDestacada = o.LinhaDestacada;
    ComplementoPeriodo = o.ComplementoPeriodo;
    EscalaAutomatica = o.EscalaAutomatica;
    LimiteMinimo = o.LimiteMinimo;
    LimiteMaximo = o.LimiteMaximo;
    // the series of their own: points, colours and titles, in order
    Series.clear();
    // Each series is cloned, so later changes to the copy's points or colours leave the source
    // alone.
    for (const auto& s : o.Series) Series.push_back(std::make_unique<TSerieGrafico>(*s));
    CamposSeries = o.CamposSeries;
}

// Layout of the stream: version, column names, column types, row count, then the values row by
// row. A query that is not active is stored with no rows.
void TObjetoGrafico::GravaRecordset(const TvdQuery& consulta) {
    QByteArray dados;
    QDataStream s(&dados, QIODevice::WriteOnly);
    // Fixes the encoding, so bytes written under one Qt release can be read under another.
    // CarregaRecordset must set the same version.
    s.setVersion(QDataStream::Qt_6_4);
    const int colunas = consulta.FieldCount();
    const int linhas = consulta.Active() ? consulta.RecordCount() : 0;
    s << kVersaoDados << consulta.FieldNames();
    // a column's type: its first value that is not null
    QList<int> tipos;
    // The search stops at the first value found, so a column costs a full pass only when it is
    // entirely null; its type then stays unknown. For the values null, null, 7 the third row
    // decides.
    for (int c = 0; c < colunas; ++c) {
        int tipo = QMetaType::UnknownType;
        for (int l = 0; l < linhas && tipo == QMetaType::UnknownType; ++l) {
            const QVariant v = consulta.Valor(l, c);
            if (!v.isNull()) tipo = v.typeId();
        }
        tipos << tipo;
    }
    s << tipos << qint32(linhas);
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < colunas; ++c) {
            QVariant v = consulta.Valor(l, c);
            // a null keeps its column's type
            if (v.isNull() && tipos.at(c) != QMetaType::UnknownType) v = QVariant(QMetaType(tipos.at(c)));
            s << v;
        }
    Dados = dados;
}

std::shared_ptr<TConjuntoDadosMemoria> TObjetoGrafico::CarregaRecordset() const {
    // A graph that never stored a query gives an empty dataset, not a null pointer, so callers
    // need no check.
    if (Dados.isEmpty()) return std::make_shared<TConjuntoDadosMemoria>();
    QDataStream s(Dados);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 versao = 0;
    QStringList colunas;
    QList<int> tipos;
    qint32 linhas = 0;
    // The types are read only to move the stream on to the row count; each value carries its own
    // type.
    s >> versao >> colunas >> tipos >> linhas;
    auto r = std::make_shared<TConjuntoDadosMemoria>(colunas);
    // The status test ends the loop when the data runs out before the announced number of rows.
    for (int l = 0; l < linhas && s.status() == QDataStream::Ok; ++l) {
        QVariantList valores;
        for (qsizetype c = 0; c < colunas.size(); ++c) {
            QVariant v;
            s >> v;
            valores << v;
        }
        r->AdicionaLinha(valores);
    }
    return r;
}

// Empties the lists only; the single settings and the bytes in Dados stay. The destructor uses it
// too.
void TObjetoGrafico::Libera() {
    Series.clear();
    TitulosSeries.clear();
    CamposSeries.clear();
    CamposTabela.clear();
    Filtros.clear();
}

// The year filter is the period and does not count, so a screen filtered by year alone answers
// false, as does one without filters.
bool TObjetoTela::TemFiltroCategoria() const {
    for (const TFiltro& f : Filtros)
        if (f.chave != ConvencoesGraficos::ChaveFiltroAno) return true;
    return false;
}

void TObjetoTela::RemoveFiltroPeriodo() {
    PeriodoFiltro = 0;
    // Runs from the end because a removal shifts the later entries down; going forwards would skip
    // the one after each removed filter.
    for (qsizetype i = Filtros.size() - 1; i >= 0; --i)
        if (Filtros.at(i).chave == ConvencoesGraficos::ChaveFiltroAno) Filtros.removeAt(i);
}

// Clears the mark first, so a graph whose filter was removed loses its highlight. If several
// filters carry the graph's code, the last one gives the colour.
void TObjetoTela::MarcaDestaque(TObjetoGrafico& grafico) const {
    grafico.Destacado = false;
    for (const TFiltro& f : Filtros)
        if (f.chave == grafico.cdGrafico) {
            grafico.Destacado = true;
            grafico.CorDestaque = f.cor;
        }
}

// Returns -1 when the graph has no entry; with duplicates the last one wins.
int TObjetoTela::IndiceFatias(int cdGrafico) const {
    int r = -1;
    for (qsizetype i = 0; i < Fatias.size(); ++i)
        if (Fatias.at(i).cdGrafico == cdGrafico) r = int(i);
    return r;
}

// Updates the graph's entry or appends one first, which keeps a single entry per graph as long as
// entries are added here.
void TObjetoTela::GravaFatias(int cdGrafico, int quantidade, const QStringList& sql) {
    int i = IndiceFatias(cdGrafico);
    if (i < 0) {
        Fatias.append({cdGrafico, 0, {}});
        i = int(Fatias.size() - 1);
    }
    Fatias[i].Quantidade = quantidade;
    Fatias[i].SQL = sql;
}

// An average of whole numbers usually has decimals, so a format without a decimal point is
// replaced: "#,##0" gives "#,##0.00", while "0.0" is kept.
QString TMeta::FormatoMedia() const {
    return Formato.contains(QLatin1Char('.')) ? Formato : QStringLiteral("#,##0.00");
}
