/*
 * Reads a report template from JSON into bands and components, checking it on the way, and offers
 * lookup and copying of the result. LeArquivo hands the file's bytes to LeTexto, which checks the
 * format mark, reads the page and the default font, and then builds groups and bands through a
 * reader that recurses into sub-reports. The first fault throws, so a caller gets a complete
 * template or none. Bands are held by shared pointers, so a plain copy of a template shares them
 * with its source; CopiaProfunda is what separates the two.
 */
#include "reportengine/Modelo.h"

#include "core/util/Excecoes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Carries the name of the source for error messages and nothing else. componente, grupo and banda
// call one another, so sub-reports may nest to any depth the JSON has.
struct Leitor {
    QString origem;

    [[noreturn]] void erro(const QString& texto) const {
        throw EvdErro(QStringLiteral("Modelo de relatório inválido (%1): %2").arg(origem, texto));
    }

    // An absent or null value takes the default, but a value that is present must name a colour.
    // Passing an invalid QColor as the default is how "no background" and "no fill" are expressed.
    QColor cor(const QJsonValue& v, const QColor& padrao) const {
        if (v.isUndefined() || v.isNull()) return padrao;
        const QColor c(v.toString());
        if (!c.isValid()) erro(QStringLiteral("cor \"%1\" não reconhecida").arg(v.toString()));
        return c;
    }

    // Settings are inherited one by one: a component giving just "negrito" keeps the name, size
    // and colour of the default font. A value that is not an object leaves the default whole.
    TFonteModelo fonte(const QJsonValue& v, const TFonteModelo& padrao) const {
        TFonteModelo f = padrao;
        if (!v.isObject()) return f;
        const QJsonObject o = v.toObject();
        f.nome = o.value("nome").toString(f.nome);
        f.tamanho = o.value("tamanho").toDouble(f.tamanho);
        f.negrito = o.value("negrito").toBool(f.negrito);
        f.italico = o.value("italico").toBool(f.italico);
        f.sublinhado = o.value("sublinhado").toBool(f.sublinhado);
        f.cor = cor(o.value("cor"), f.cor);
        return f;
    }

    // Names match exactly, case included. A component without "tipo" arrives here as an empty text
    // and is refused like an unknown one.
    TTipoComponente tipo(const QString& t) const {
        static const QList<QPair<QString, TTipoComponente>> tipos = {
            {"rotulo", TTipoComponente::Rotulo},       {"campo", TTipoComponente::Campo},
            {"memo", TTipoComponente::Memo},           {"calculo", TTipoComponente::Calculo},
            {"variavel", TTipoComponente::Variavel},   {"linha", TTipoComponente::Linha},
            {"retangulo", TTipoComponente::Retangulo}, {"elipse", TTipoComponente::Elipse},
            {"imagem", TTipoComponente::Imagem},       {"subrelatorio", TTipoComponente::SubRelatorio},
            {"marca", TTipoComponente::Marca}};
        for (const auto& p : tipos)
            if (p.first == t) return p.second;
        erro(QStringLiteral("tipo de componente \"%1\" desconhecido").arg(t));
    }

    Qt::Alignment alinhamento(const QString& a) const {
        if (a.isEmpty() || a == "esquerda") return Qt::AlignLeft;
        if (a == "centro") return Qt::AlignHCenter;
        if (a == "direita") return Qt::AlignRight;
        erro(QStringLiteral("alinhamento \"%1\" desconhecido").arg(a));
    }

    // Absent settings fall back to the defaults given here, while a missing measure becomes 0. The
    // checks after the assignments depend on the type, so they must follow the reading of tipo,
    // campo, funcao and dados.
    TComponenteModelo componente(const QJsonObject& o, const TFonteModelo& fontePadrao) const {
        TComponenteModelo c;
        c.tipo = tipo(o.value("tipo").toString());
        c.nome = o.value("nome").toString();
        c.tag = o.value("tag").toInt();
        c.esquerda = o.value("esquerda").toDouble();
        c.topo = o.value("topo").toDouble();
        c.largura = o.value("largura").toDouble();
        c.altura = o.value("altura").toDouble();
        c.visivel = o.value("visivel").toBool(true);
        c.fonte = fonte(o.value("fonte"), fontePadrao);
        c.alinhamento = alinhamento(o.value("alinhamento").toString());
        c.fundo = cor(o.value("fundo"), QColor());
        c.texto = o.value("texto").toString();
        c.campo = o.value("campo").toString();
        c.dados = o.value("dados").toString();
        c.formato = o.value("formato").toString();
        c.funcao = o.value("funcao").toString(QStringLiteral("soma"));
        c.escopo = o.value("escopo").toString();
        c.variavel = o.value("variavel").toString();
        c.quebraLinha = o.value("quebraLinha").toBool(false);
        c.cor = cor(o.value("cor"), Qt::black);
        c.preenchimento = cor(o.value("preenchimento"), QColor());
        c.espessura = o.value("espessura").toDouble(0.2);
        c.arquivo = o.value("arquivo").toString();
        c.esticar = o.value("esticar").toBool(true);
        c.encolheTexto = o.value("encolheTexto").toBool(false);
        c.manterProporcao = o.value("manterProporcao").toBool(true);
        c.marcada = o.value("marcada").toBool(false);
        c.aoImprimir = o.value("aoImprimir").toString();
        c.aoObterTexto = o.value("aoObterTexto").toString();
        c.aoClicar = o.value("aoClicar").toString();
        c.aoCriarComando = o.value("aoCriarComando").toString();
        if (c.tipo == TTipoComponente::Campo && c.campo.isEmpty())
            erro(QStringLiteral("o campo \"%1\" não indica a coluna").arg(c.nome));
        if (c.tipo == TTipoComponente::Calculo) {
            // The names are checked at loading, so a misspelt function stops the template here
            // instead of surfacing during a print.
            static const QStringList funcoes = {"soma", "contagem", "media", "minimo", "maximo"};
            if (!funcoes.contains(c.funcao))
                erro(QStringLiteral("função de cálculo \"%1\" desconhecida").arg(c.funcao));
            // Counting is the one function that works without a column. Since funcao defaults to
            // "soma", a calculation that names neither function nor column is refused.
            if (c.funcao != "contagem" && c.campo.isEmpty())
                erro(QStringLiteral("o cálculo \"%1\" não indica a coluna").arg(c.nome));
        }
        if (c.tipo == TTipoComponente::SubRelatorio) {
            if (c.dados.isEmpty()) erro(QStringLiteral("o sub-relatório \"%1\" não indica os dados").arg(c.nome));
            for (const QJsonValue& l : o.value("ligacao").toArray()) {
                const QJsonObject lo = l.toObject();
                c.ligacao.push_back({lo.value("mestre").toString(), lo.value("detalhe").toString()});
            }
            c.larguraColuna = o.value("larguraColuna").toDouble(0);
            c.manterJunto = o.value("manterJunto").toBool(false);
            const QJsonObject b = o.value("bandas").toObject();
            // Sub-report bands start from the template's default font, not from the font set on
            // the sub-report component itself.
            c.subTitulo = banda(b.value("titulo"), TTipoBanda::Titulo, fontePadrao);
            for (const QJsonValue& v : o.value("grupos").toArray()) {
                TGrupoModelo g = grupo(v.toObject(), fontePadrao);
                // Just the name is required here. Groups of the main report must also have a
                // column, which LeTexto checks; that is why the test is not inside grupo.
                if (g.nome.isEmpty()) erro(QStringLiteral("grupo sem nome no sub-relatório \"%1\"").arg(c.nome));
                c.subGrupos.push_back(g);
            }
            c.subCabecalho = banda(b.value("cabecalho"), TTipoBanda::Cabecalho, fontePadrao);
            c.subDetalhe = banda(b.value("detalhe"), TTipoBanda::Detalhe, fontePadrao);
            c.subSumario = banda(b.value("sumario"), TTipoBanda::Sumario, fontePadrao);
            // A sub-report must have a detail band, whereas LeTexto accepts a main report without
            // one. The other sub-report bands may be absent and stay null.
            if (!c.subDetalhe) erro(QStringLiteral("o sub-relatório \"%1\" não tem banda de detalhe").arg(c.nome));
        }
        return c;
    }

    TGrupoModelo grupo(const QJsonObject& go, const TFonteModelo& fontePadrao) const {
        TGrupoModelo g;
        g.nome = go.value("nome").toString();
        g.campo = go.value("campo").toString();
        g.novaPagina = go.value("novaPagina").toBool(false);
        g.repeteCabecalho = go.value("repeteCabecalho").toBool(false);
        g.cabecalho = banda(go.value("cabecalho"), TTipoBanda::CabecalhoGrupo, fontePadrao);
        g.rodape = banda(go.value("rodape"), TTipoBanda::RodapeGrupo, fontePadrao);
        return g;
    }

    // Answers null when the band is absent or not an object, so users of a band pointer must test
    // it. The type comes from the caller, by the place where the band was found, and not from the
    // JSON.
    std::shared_ptr<TBandaModelo> banda(const QJsonValue& v, TTipoBanda t, const TFonteModelo& fontePadrao) const {
        if (!v.isObject()) return nullptr;
        const QJsonObject o = v.toObject();
        auto b = std::make_shared<TBandaModelo>();
        b->tipo = t;
        b->nome = o.value("nome").toString();
        b->altura = o.value("altura").toDouble();
        b->visivel = o.value("visivel").toBool(true);
        b->aoImprimir = o.value("aoImprimir").toString();
        if (b->altura < 0) erro(QStringLiteral("banda com altura negativa"));
        // An entry that is not an object turns into an empty one and then fails in tipo, so a
        // malformed list is reported and not skipped.
        for (const QJsonValue& c : o.value("componentes").toArray()) b->componentes.append(componente(c.toObject(), fontePadrao));
        return b;
    }
};

// Replaces the pointer by one to a new band, then does the same for the bands its components point
// to, since copying a component copies just the pointers. Walking the new list through non-const
// references detaches it from the source's implicitly shared QList; without that, the assignments
// would reach the original's components.
void copiaBanda(std::shared_ptr<TBandaModelo>& b) {
    if (!b) return;
    b = std::make_shared<TBandaModelo>(*b);
    for (TComponenteModelo& c : b->componentes) {
        copiaBanda(c.subTitulo);
        for (TGrupoModelo& g : c.subGrupos) {
            copiaBanda(g.cabecalho);
            copiaBanda(g.rodape);
        }
        copiaBanda(c.subCabecalho);
        copiaBanda(c.subDetalhe);
        copiaBanda(c.subSumario);
    }
}

// Adds a band and then, component by component, the bands of its sub-reports, so nested bands come
// right after the band that holds them. The pointers are borrowed: they stay good while the
// template keeps those bands.
void juntaBandas(const std::shared_ptr<TBandaModelo>& b, QList<TBandaModelo*>& lista) {
    if (!b) return;
    lista.append(b.get());
    for (TComponenteModelo& c : b->componentes) {
        juntaBandas(c.subTitulo, lista);
        juntaBandas(c.subCabecalho, lista);
        for (TGrupoModelo& g : c.subGrupos) juntaBandas(g.cabecalho, lista);
        juntaBandas(c.subDetalhe, lista);
        for (TGrupoModelo& g : c.subGrupos) juntaBandas(g.rodape, lista);
        juntaBandas(c.subSumario, lista);
    }
}

}  // namespace

// The order is fixed and decides which match Componente and Banda return when a name occurs twice.
// Group footers follow the same group order as the headers, not the reverse. Absent bands are left
// out, so the list holds no null.
QList<TBandaModelo*> TModeloRelatorio::Bandas() {
    QList<TBandaModelo*> lista;
    juntaBandas(cabecalho, lista);
    juntaBandas(titulo, lista);
    for (TGrupoModelo& g : grupos) juntaBandas(g.cabecalho, lista);
    juntaBandas(detalhe, lista);
    for (TGrupoModelo& g : grupos) juntaBandas(g.rodape, lista);
    juntaBandas(sumario, lista);
    juntaBandas(rodape, lista);
    return lista;
}

// Ignores case. The pointer leads into the band's component list, so adding or removing components
// there may invalidate it. On a template copied without CopiaProfunda, bands are still shared and
// a change made to a band shows in both.
TComponenteModelo* TModeloRelatorio::Componente(const QString& nome) {
    for (TBandaModelo* b : Bandas())
        for (TComponenteModelo& c : b->componentes)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

TBandaModelo* TModeloRelatorio::Banda(const QString& nome) {
    for (TBandaModelo* b : Bandas())
        if (b->nome.compare(nome, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

TModeloRelatorio TModeloRelatorio::LeArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EvdErro(QStringLiteral("Não foi possível abrir o modelo de relatório \"%1\".").arg(caminho));
    TModeloRelatorio m = LeTexto(f.readAll(), caminho);
    m.arquivo = caminho;
    return m;
}

TModeloRelatorio TModeloRelatorio::LeTexto(const QByteArray& texto, const QString& origem) {
    // A text without an origin is called "texto" in messages, while m.arquivo below stays empty.
    Leitor l{origem.isEmpty() ? QStringLiteral("texto") : origem};
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &e);
    if (e.error != QJsonParseError::NoError)
        l.erro(QStringLiteral("%1 na posição %2").arg(e.errorString()).arg(e.offset));
    // A document whose root is an array gives an empty object here and so fails the format test
    // below.
    const QJsonObject o = doc.object();
    if (o.value("formato").toString() != QLatin1String("mirel-relatorio"))
        l.erro(QStringLiteral("o arquivo não é um modelo de relatório"));
    TModeloRelatorio m;
    m.nome = o.value("nome").toString();
    m.arquivo = origem;
    const QJsonObject p = o.value("pagina").toObject();
    const QString papel = p.value("papel").toString(QStringLiteral("A4"));
    // Sizes are portrait measures in millimetres, whatever the orientation; LarguraFolha and
    // AlturaFolha swap them for landscape. Swapping here as well would turn the sheet twice.
    if (papel == "A4") m.larguraPagina = 210, m.alturaPagina = 297;
    else if (papel == "Carta") m.larguraPagina = 215.9, m.alturaPagina = 279.4;
    else if (papel == "Oficio") m.larguraPagina = 215.9, m.alturaPagina = 355.6;
    else if (papel != "Personalizado") l.erro(QStringLiteral("papel \"%1\" desconhecido").arg(papel));
    // An explicit width or height overrides any named paper, not just "Personalizado". A custom
    // paper that gives neither keeps the 210 x 297 of the struct's defaults.
    m.larguraPagina = p.value("largura").toDouble(m.larguraPagina);
    m.alturaPagina = p.value("altura").toDouble(m.alturaPagina);
    const QString orientacao = p.value("orientacao").toString(QStringLiteral("retrato"));
    if (orientacao != "retrato" && orientacao != "paisagem")
        l.erro(QStringLiteral("orientação \"%1\" desconhecida").arg(orientacao));
    m.paisagem = orientacao == "paisagem";
    const QJsonObject mg = p.value("margens").toObject();
    m.margemEsquerda = mg.value("esquerda").toDouble(m.margemEsquerda);
    m.margemDireita = mg.value("direita").toDouble(m.margemDireita);
    m.margemTopo = mg.value("topo").toDouble(m.margemTopo);
    m.margemBase = mg.value("base").toDouble(m.margemBase);
    m.duasPassagens = o.value("duasPassagens").toBool(true);
    m.limitePaginas = o.value("limitePaginas").toInt(0);
    m.dados = o.value("dados").toString(m.dados);
    // Must be read before the groups and bands, whose components start from this font.
    const TFonteModelo fontePadrao = l.fonte(o.value("fonte"), TFonteModelo());
    // Expressions are stored as text without being parsed, so a malformed one does not stop the
    // loading.
    for (const QJsonValue& v : o.value("calculados").toArray())
        m.calculados.push_back({v.toObject().value("nome").toString(), v.toObject().value("expressao").toString()});
    for (const QJsonValue& v : o.value("grupos").toArray()) {
        TGrupoModelo g = l.grupo(v.toObject(), fontePadrao);
        if (g.nome.isEmpty() || g.campo.isEmpty()) l.erro(QStringLiteral("grupo sem nome ou sem campo"));
        m.grupos.push_back(g);
    }
    const QJsonObject b = o.value("bandas").toObject();
    m.titulo = l.banda(b.value("titulo"), TTipoBanda::Titulo, fontePadrao);
    m.cabecalho = l.banda(b.value("cabecalho"), TTipoBanda::Cabecalho, fontePadrao);
    m.detalhe = l.banda(b.value("detalhe"), TTipoBanda::Detalhe, fontePadrao);
    m.sumario = l.banda(b.value("sumario"), TTipoBanda::Sumario, fontePadrao);
    m.rodape = l.banda(b.value("rodape"), TTipoBanda::Rodape, fontePadrao);
    // What repeats on a page must leave room for content. Landscape A4 is 210 high: margins of
    // 6.35 twice plus a header and a footer of 100 each make 212.7, which is refused, though the
    // same template fits in portrait at 297. Heights count even for bands marked invisible.
    double fixo = m.margemTopo + m.margemBase;
    if (m.cabecalho) fixo += m.cabecalho->altura;
    if (m.rodape) fixo += m.rodape->altura;
    if (fixo >= m.AlturaFolha()) l.erro(QStringLiteral("cabeçalho e rodapé não deixam espaço na página"));
    return m;
}

// Settings without a parameter keep the struct's defaults: visible, transparent, no wrapping and
// no shrinking. The label is returned by value and belongs to no band until the caller adds it to
// one.
TComponenteModelo RotuloModelo(const QString& nome, const QString& texto, double esquerda, double topo, double largura,
                               double altura, const TFonteModelo& fonte, Qt::Alignment alinhamento) {
    TComponenteModelo c;
    c.tipo = TTipoComponente::Rotulo;
    c.nome = nome;
    c.texto = texto;
    c.esquerda = esquerda;
    c.topo = topo;
    c.largura = largura;
    c.altura = altura;
    c.fonte = fonte;
    c.alinhamento = alinhamento;
    return c;
}

TModeloRelatorio CopiaProfunda(const TModeloRelatorio& m) {
    // This copies the group vector but just the pointers to bands, so each band pointer is then
    // replaced in turn. A band field added to the template, a group or a component needs its own
    // copiaBanda call, or copy and source will go on sharing it.
    TModeloRelatorio c = m;
    copiaBanda(c.titulo);
    copiaBanda(c.cabecalho);
    copiaBanda(c.detalhe);
    copiaBanda(c.sumario);
    copiaBanda(c.rodape);
    for (TGrupoModelo& g : c.grupos) {
        copiaBanda(g.cabecalho);
        copiaBanda(g.rodape);
    }
    return c;
}
