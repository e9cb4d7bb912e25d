/*
 * Adds the common header and footer to a report template and applies the configured fonts and
 * shape colour. FormataRelatorio works band by band: logo, title and period fonts, right-aligned
 * labels, then the footer's rule, logo and page number. Its steps depend on order, because the
 * title is placed before the labels and then narrowed to keep clear of them. The fonts, colour and
 * program name come from one shared configuration object, which must be filled before a template
 * is formatted. Text is measured at 720 dpi and converted to millimetres, so the result does not
 * hang on the screen.
 */
#include "reportengine/base/LayoutPadrao.h"

#include "core/util/Pastas.h"
#include "core/app/vdAplicacao.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

const QColor kCorRotulos(0x37, 0x37, 0x37);  // 3618615
// Both the height of a label and the distance between label lines: the three labels stand at 0,
// 3.8 and 7.6 mm.
constexpr double kPasso = 3.8;

QString procuraImagem(const QString& nome) {
    const QString dados = Pastas::ArquivoDados(QStringLiteral("imgs/") + nome);
    if (QFile::exists(dados)) return dados;
    const QString share = Pastas::ArquivoCompartilhado(QStringLiteral("imgs/") + nome);
    return QFile::exists(share) ? share : QString();
}

TFonteModelo fonteRotulos() {
    TFonteModelo f;
    f.tamanho = 8;
    f.cor = kCorRotulos;
    return f;
}

// Placed by its right edge: the left is the right edge less the computed width. A text measured at
// 40 mm gets 40 * 1.1 + 0.5 = 44.5 mm, so with the right edge at 190 it starts at 145.5.
TComponenteModelo rotulo(const QString& nome, const QString& texto, double direita, double topo) {
    const TFonteModelo f = fonteRotulos();
    // room for the text as a screen or a printer draws it, wider than measured at 720 dpi
    const double largura = LarguraTexto(texto, f) * 1.1 + 0.5;
    return RotuloModelo(nome, texto, direita - largura, topo, largura, kPasso, f, Qt::AlignRight);
}

QString textoDataHora() {
    const QDateTime agora = QDateTime::currentDateTime();
    return agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + agora.time().toString(QStringLiteral("hh:mm:ss"));
}

// The width of 50 is a default box. Callers that want the picture's own size pass height 0 and
// overwrite both measures afterwards.
TComponenteModelo logo(const QString& nome, const QString& arquivo, double altura, bool esticar) {
    TComponenteModelo c;
    c.tipo = TTipoComponente::Imagem;
    c.nome = nome;
    c.arquivo = arquivo;
    c.largura = 50;
    c.altura = altura;
    c.esticar = esticar;
    c.manterProporcao = true;
    return c;
}

}  // namespace

// One object for the whole program, returned by reference; a change affects templates formatted
// later, not those already done.
TConfigLayoutPadrao& ConfigLayoutPadrao() {
    static TConfigLayoutPadrao c;
    return c;
}

QString ArquivoLogoRelatorio() { return procuraImagem(QStringLiteral("imgLogoRelatorio.bmp")); }
QString ArquivoLogoRodape() { return procuraImagem(QStringLiteral("Vandorel_logo_fundo_branco.bmp")); }

namespace {
QFont fonteMedida(const TFonteModelo& fonte) {
    QFont f(fonte.nome);
    // At 720 dpi a point is 10 pixels, so 8 pt becomes 80. The lower bound of 1 is there because
    // Qt refuses a pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(fonte.tamanho * 10))));  // 720 dpi
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    return f;
}
}  // namespace

double LarguraTexto(const QString& texto, const TFonteModelo& fonte) {
    // 720 / 25.4 is about 28.35 pixels per millimetre, so an advance of 567 pixels is about 20 mm.
    return QFontMetricsF(fonteMedida(fonte)).horizontalAdvance(texto) / (720.0 / 25.4);
}

double AlturaTexto(const TFonteModelo& fonte) { return QFontMetricsF(fonteMedida(fonte)).height() / (720.0 / 25.4); }

// Components are appended on each call, so a template should pass through here once; a second pass
// would double the logo, labels and footer. A band the template lacks is skipped.
void FormataRelatorio(TModeloRelatorio& m, const TOpcoesLayout& o) {
    const double W = m.LarguraUtil();
    const TConfigLayoutPadrao& cfg = ConfigLayoutPadrao();
    if (m.cabecalho) {
        TBandaModelo& b = *m.cabecalho;
        const QString arqLogo = ArquivoLogoRelatorio();
        if (o.logo && !arqLogo.isEmpty()) {
            // The logo is capped at 15 mm and then loses 5 mm when higher than 5: a band of 20
            // gives 10, one of 12 gives 7, one of 5 keeps 5.
            double h = b.altura <= 15 ? b.altura : 15;
            if (h > 5) h -= 5;
            b.componentes.append(logo(QStringLiteral("ppimLogoRelatorio") + o.sufixo, arqLogo, h, true));
        }
        if (o.fontesTitulo) {
            // These point into the band's list, so nothing may be appended to it while they are in
            // use; the labels are added only after this block.
            TComponenteModelo* titulo = nullptr;
            TComponenteModelo* periodo = nullptr;
            for (TComponenteModelo& c : b.componentes) {
                if (c.nome == QLatin1String("Titulo")) titulo = &c;
                if (c.nome == QLatin1String("Periodo")) periodo = &c;
            }
            if (titulo) {
                titulo->fonte = cfg.fonteTitulo;
                titulo->topo = kPasso;
            }
            if (periodo) {
                periodo->fonte = cfg.fontePeriodo;
                // The period is placed under the title before the title moves up 3 mm, which
                // leaves a gap between them. A title 6 mm high puts the period at 9.8 and itself
                // ends at 0.8.
                periodo->topo = titulo ? titulo->topo + titulo->altura : kPasso;
                if (titulo) titulo->topo = std::max(0.0, titulo->topo - 3);
            }
        }
        if (o.rotulos) {
            QString programa = cfg.nomePrograma;
            if (!cfg.release.isEmpty())
                programa += QStringLiteral(" - ") + cfg.release + QStringLiteral(" - ") +
                            (vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeMSAccess ? QStringLiteral("ACCESS") : QStringLiteral("FIREBIRD"));
            const QList<TComponenteModelo> rotulos{rotulo(QStringLiteral("pplbNomeDaEmpresaRel") + o.sufixo, vdAplicacao.GetNomeEmpresa(), W, 0),
                                                   rotulo(QStringLiteral("pplbNomeSistemaRel") + o.sufixo, programa, W, kPasso),
                                                   rotulo(QStringLiteral("pplbDataHoraRel") + o.sufixo, textoDataHora(), W, 2 * kPasso)};
            b.componentes.append(rotulos);
            // A centred title that would run under the labels (a long title, a long farm name in
            // portrait) keeps clear of them on both sides, and prints smaller when it does not fit.
            double livre = W;
            // Finds the leftmost label edge, less 1 mm of air. With W 190 and the widest label
            // starting at 130, livre is 129.
            for (const TComponenteModelo& r : rotulos) livre = std::min(livre, r.esquerda - 1);
            for (TComponenteModelo& c : b.componentes) {
                if (c.nome != QLatin1String("Titulo") || !(c.alinhamento & Qt::AlignHCenter)) continue;
                // Set even when the title already fits, as its text is only known to be long or
                // short when it prints.
                c.encolheTexto = true;
                if (c.esquerda + c.largura <= livre) break;
                const double margem = W - livre;
                // The same margin is taken on both sides to keep the title centred: for livre 129
                // it is 61, leaving 68 mm. If 30 mm or less would remain, the box stays as it was
                // and only the shrinking helps.
                if (W - 2 * margem > 30) {
                    c.esquerda = margem;
                    c.largura = W - 2 * margem;
                }
                break;
            }
        }
    }
    // Templates that print their title once, in the title band, take the fonts too.
    if (o.fontesTitulo && m.titulo)
        for (TComponenteModelo& c : m.titulo->componentes) {
            if (c.nome == QLatin1String("Titulo")) c.fonte = cfg.fonteTitulo;
            else if (c.nome == QLatin1String("Periodo")) c.fonte = cfg.fontePeriodo;
        }
    if (o.rodape && m.rodape) {
        TBandaModelo& b = *m.rodape;
        // Replaces whatever footer height the template had.
        b.altura = 12;
        TComponenteModelo linha;
        linha.tipo = TTipoComponente::Linha;
        linha.nome = QStringLiteral("pplnFooterRel") + o.sufixo;
        linha.largura = W;
        linha.altura = 0.01;
        b.componentes.append(linha);
        const QString arqLogo = ArquivoLogoRodape();
        if (!arqLogo.isEmpty()) {
            TComponenteModelo c = logo(QStringLiteral("ppimLogoRelRodape") + o.sufixo, arqLogo, 0, false);
            const QImage img(arqLogo);
            // An image without a stored resolution, or one that could not be read, reports 0 here;
            // the fallback avoids dividing by zero. At 3780 dots per metre, 378 pixels become 100
            // mm.
            const double dpm = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 3780;
            c.largura = img.width() / dpm * 1000;
            c.altura = img.height() / dpm * 1000;
            c.topo = 0.263;
            b.componentes.append(c);
        }
        TComponenteModelo pagina;
        pagina.tipo = TTipoComponente::Variavel;
        pagina.variavel = QStringLiteral("PaginaDeTotal");
        pagina.nome = QStringLiteral("pplbPaginaRel") + o.sufixo;
        pagina.fonte = fonteRotulos();
        pagina.alinhamento = Qt::AlignRight;
        pagina.largura = 40;
        pagina.altura = kPasso;
        pagina.esquerda = W - pagina.largura;
        b.componentes.append(pagina);
    }
    if (o.corFormas) AplicaCorFormas(m);
}

void FormataRelatorioPadrao(TModeloRelatorio& m) { FormataRelatorio(m, TOpcoesLayout()); }

// Writes to the band it is given, whichever that is, and leaves titles and fonts alone. The logo
// keeps the image's own size instead of being fitted to the band.
void FormataCabecalhoRelatorio(TModeloRelatorio& m, TBandaModelo& b) {
    const double W = m.LarguraUtil() - (m.paisagem ? 5 : 0);
    const QString arqLogo = ArquivoLogoRelatorio();
    if (!arqLogo.isEmpty()) {
        TComponenteModelo c = logo(QStringLiteral("ppCabimLogoRelatorio"), arqLogo, 0, false);
        const QImage img(arqLogo);
        const double dpm = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 3780;
        c.largura = img.width() / dpm * 1000;
        c.altura = img.height() / dpm * 1000;
        b.componentes.append(c);
    }
    QString programa = ConfigLayoutPadrao().nomePrograma;
    if (!ConfigLayoutPadrao().release.isEmpty()) programa += QStringLiteral(" - ") + ConfigLayoutPadrao().release;
    b.componentes.append(rotulo(QStringLiteral("ppCablbNomeDaEmpresaRel"), vdAplicacao.GetNomeEmpresa(), W, 0));
    b.componentes.append(rotulo(QStringLiteral("ppCablbNomeSistemaRel"), programa, W, kPasso));
    b.componentes.append(rotulo(QStringLiteral("ppCablbDataHoraRel"), textoDataHora(), W, 2 * kPasso));
}

// A template exempts a shape by giving it a tag other than 0; a shape of exactly 15 mm is left
// alone too.
void AplicaCorFormas(TModeloRelatorio& m) {
    const QColor cor = ConfigLayoutPadrao().corFormas;
    for (TBandaModelo* b : m.Bandas())
        for (TComponenteModelo& c : b->componentes)
            if ((c.tipo == TTipoComponente::Retangulo || c.tipo == TTipoComponente::Elipse) && c.tag == 0 && c.altura < 15)
                c.preenchimento = cor;
}

// Names are compared without regard to case, for the template itself and for each component. An
// empty nome would match components that name no data set, so pass a real one.
void TrocaPipelineRelatorio(TModeloRelatorio& m, const QString& nome, const QString& novo) {
    if (m.dados.compare(nome, Qt::CaseInsensitive) == 0) m.dados = novo;
    for (TBandaModelo* b : m.Bandas())
        for (TComponenteModelo& c : b->componentes)
            if (c.dados.compare(nome, Qt::CaseInsensitive) == 0) c.dados = novo;
}
