// The complete closed-lot report's columns laid out on its loaded template, without a window.
#include "reports/centre/LancadoresLotesFechados.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "reportengine/Modelo.h"

#include <QFont>
#include <QFontMetricsF>

// Reads the open query from its first row to its last, leaving it at the end. The row order
// becomes the column order, and MontaRelatorioLotesFechados opens a group whenever Grupo changes,
// so rows of one group must come together. Texts are trimmed because groups are compared exactly
// and padding would split one in two.
QList<TCampoLotesFechados> CamposLotesFechados(TvdQuery& q) {
    QList<TCampoLotesFechados> r;
    const auto texto = [&q](const char* n) { return q.FieldByName(QLatin1String(n)).AsString().trimmed(); };
    for (q.First(); !q.Eof(); q.Next()) {
        TCampoLotesFechados c;
        c.cdCampo = int(q.FieldByName(QStringLiteral("cdCampo")).AsInteger());
        c.grupo = texto("Grupo");
        c.nmCampoRel = texto("nmCampoRel");
        c.nmCampo = texto("nmCampo");
        c.descricao = texto("Descricao");
        c.formato = texto("DisplayFormat");
        c.alinhamento = int(q.FieldByName(QStringLiteral("flAlinhamento")).AsInteger());
        c.tamanho = q.FieldByName(QStringLiteral("tamanho")).AsFloat();
        // Either case of S asks for a total; an empty or other value leaves the column without
        // one.
        c.somatorio = texto("flTemSomatorio").toUpper() == QLatin1String("S");
        r << c;
    }
    return r;
}

double LarguraLegendaLotesFechados(const QString& texto) {
    // measured on a 100-pixel em, scaled to the 8-point em (8 / 72 inch)
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(100);
    f.setBold(true);
    f.setItalic(true);
    // The advance over 100 gives ems, and an 8-point em is about 2.82 mm: a text of 500 pixels is
    // 5 ems, so about 14.1 mm.
    return QFontMetricsF(f).horizontalAdvance(texto) / 100.0 * (8.0 / 72.0 * 25.4);
}

namespace {

// Codes other than 1 and 2, zero included, align left.
Qt::Alignment alinhamento(int a) {
    switch (a) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

TComponenteModelo regua(const QString& nome, double x, double topo, double altura) {
    TComponenteModelo l;
    l.tipo = TTipoComponente::Linha;
    l.nome = nome;
    l.esquerda = x;
    l.topo = topo;
    l.largura = 0;
    l.altura = altura;
    l.cor = QColor(0xC0, 0xC0, 0xC0);
    return l;
}

// The total's colour by the phase goal of these indices.
QString pinturaTotal(int cdCampo) {
    // Other indices get a null name, so their total carries no text callback.
    switch (cdCampo) {
    case 10: return QStringLiteral("eventoPintaIndiceIdadeSaidaFase");
    case 11: return QStringLiteral("eventoPintaIndicePesoSaidaFase");
    case 15: return QStringLiteral("eventoPintaIndiceGPDFase");
    case 16: return QStringLiteral("eventoPintaIndicePercMortalidadeFase");
    case 19: return QStringLiteral("eventoPintaIndiceConvAlimentarFase");
    default: return {};
    }
}

}  // namespace

// Works group by group from left to right, with x as the running edge in millimetres shared by the
// three bands. A missing band is skipped, yet x advances the same, so the bands that exist stay
// aligned. The result is the edge 1 mm past the last group's rule, or the starting edge when there
// are no columns.
double MontaRelatorioLotesFechados(TModeloRelatorio& m, const QList<TCampoLotesFechados>& campos, const QString& rotuloConvAjustada,
                                   const TMedidaLegenda& medida) {
    TBandaModelo* cab = m.cabecalho.get();
    TBandaModelo* det = m.detalhe.get();
    TBandaModelo* sum = m.sumario.get();
    const TComponenteModelo* forma = m.Componente(QStringLiteral("ppShape1"));
    // Header positions hang from the top of ppShape1, or from 0 when the template lacks it.
    const double origem = forma ? forma->topo : 0;
    int n = 0;
    // One counter serves all prefixes, which keeps the names unique in the report: lbGrupo1,
    // lbCampo2, ppDBCampo3 and so on.
    const auto nome = [&n](const char* prefixo) { return QLatin1String(prefixo) + QString::number(++n); };
    double x = kInicioColunasLotesFechados;
    // The inner loop advances i. It takes at least the column that named the group, so the outer
    // loop always ends.
    for (qsizetype i = 0; i < campos.size();) {
        const QString grupo = campos.at(i).grupo;
        const double inicio = x;
        TFonteModelo negritoItalico;
        negritoItalico.negrito = negritoItalico.italico = true;
        const QString textoGrupo = Traduz(grupo);
        // The caption is kept aside until its columns are laid out, since its final left edge
        // depends on their total width. It is measured after translation, as the translated text
        // is what prints.
        TComponenteModelo legenda =
            RotuloModelo(nome("lbGrupo"), textoGrupo, x, origem + 0.265, medida(textoGrupo), 3.5, negritoItalico);
        for (; i < campos.size() && campos.at(i).grupo == grupo; ++i) {
            const TCampoLotesFechados& c = campos.at(i);
            const Qt::Alignment a = alinhamento(c.alinhamento);
            if (cab) {
                TComponenteModelo t;
                t.tipo = TTipoComponente::Rotulo;
                t.nome = nome("lbCampo");
                t.tag = c.cdCampo;
                t.esquerda = x;
                t.topo = origem + 4.498;
                t.largura = c.tamanho;
                // two lines: a caption wider than its column wraps instead of being cut
                t.altura = 7.5;
                t.alinhamento = a;
                t.quebraLinha = true;
                t.fonte.negrito = true;
                // The two weight columns are matched in any case and take their description as
                // heading; ConvAjustada must match exactly and takes the caller's label.
                const QString chave = c.nmCampoRel.toUpper();
                if (chave == QLatin1String("PESOAOSXDIAS_PE") || chave == QLatin1String("PESOAOSXDIAS_PS")) {
                    t.texto = Traduz(c.descricao);
                } else if (c.nmCampoRel == QLatin1String("ConvAjustada")) {
                    t.texto = rotuloConvAjustada;
                } else {
                    t.texto = Traduz(c.nmCampoRel);
                }
                cab->componentes << t;
            }
            if (det) {
                TComponenteModelo v;
                v.tipo = TTipoComponente::Campo;
                v.nome = nome("ppDBCampo");
                v.tag = c.cdCampo;
                v.dados = QLatin1String(kDadosLinhasLotesFechados);
                v.campo = c.nmCampo;
                v.formato = c.formato;
                v.esquerda = x;
                v.topo = 0.529;
                v.largura = c.tamanho;
                v.altura = 3.26;
                v.alinhamento = a;
                v.fundo = QColor(0xEA, 0xEA, 0xEA);  // 15395562
                // the entry and exit dates by the farm's calendar; the others striped row by row
                v.aoObterTexto = c.cdCampo == 1 || c.cdCampo == 8 ? QStringLiteral("eventoFormataDataCalendario") : QStringLiteral("eventoGetCor");
                det->componentes << v;
            }
            // The total reads the same field name as the detail but from the totals data, and sits
            // at the same x and width so it falls under its column.
            if (sum && c.somatorio) {
                TComponenteModelo s;
                s.tipo = TTipoComponente::Campo;
                s.nome = nome("ppDBTotal");
                s.tag = c.cdCampo;
                s.dados = QLatin1String(kDadosTotaisLotesFechados);
                s.campo = c.nmCampo;
                s.formato = c.formato;
                s.esquerda = x;
                s.topo = 0.794;
                s.largura = c.tamanho;
                s.altura = 3.26;
                s.alinhamento = a;
                s.fonte.negrito = true;
                s.aoObterTexto = pinturaTotal(c.cdCampo);
                sum->componentes << s;
            }
            x += c.tamanho;
        }
        // a caption wider than its columns pushes the next group right instead of shrinking
        const double faixa = x - inicio;
        // With columns from 10 to 50 and a 20 mm caption, 40 is at least 23, so the rule goes to
        // 50.5 and the caption is centred at 10 + (40.5 - 20) / 2 = 20.25. With only 15 mm of
        // columns the rule moves to 10 + 20 + 3 = 33 and the caption stays at 10.
        if (faixa >= legenda.largura + 3) {
            x += 0.5;
            legenda.esquerda = inicio + (x - inicio - legenda.largura) / 2;
        } else {
            x = inicio + legenda.largura + 3;
        }
        if (cab) {
            // the frame a little wider than the measured text (within the 3 mm before the rule): an
            // italic's overhang and a screen's whole-pixel font size would cut its last letter
            legenda.largura += 2;
            cab->componentes << legenda;
            cab->componentes << regua(nome("ppLinhaCab"), x, origem, cab->altura - origem);
        }
        if (det) det->componentes << regua(nome("ppLinhaDet"), x, 0, det->altura);
        if (sum) sum->componentes << regua(nome("ppLinhaSum"), x, 0, sum->altura);
        x += 1;
    }
    // By now x is 1 mm past the last rule, so the frames and lines can be stretched to the real
    // width of the columns.
    for (const char* f : {"ppShape1", "ppShape2"})
        if (TComponenteModelo* c = m.Componente(QLatin1String(f))) c->largura = x - 0.7;
    for (const char* l : {"ppLine2", "ppLine4"})
        if (TComponenteModelo* c = m.Componente(QLatin1String(l))) c->largura = x - 0.7 - 13.494;
    // A narrow set of columns fits an upright page, so the title and period shrink by 60 to stay
    // inside it. At 200 or more the template's own orientation is kept.
    if (x < 200) {
        m.paisagem = false;
        for (const char* t : {"Titulo", "Periodo"})
            if (TComponenteModelo* c = m.Componente(QLatin1String(t))) c->largura -= 60;
    }
    return x;
}
