#pragma once
// A report template as read from its file (format in README.md). Windows may adjust a
// loaded template by component name before printing; a name that is missing is skipped.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct TFonteModelo {
    QString nome = QStringLiteral("Arial");
    double tamanho = 8;  // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    QColor cor = Qt::black;
};

enum class TTipoComponente { Rotulo, Campo, Memo, Calculo, Variavel, Linha, Retangulo, Elipse, Imagem, SubRelatorio, Marca };

enum class TTipoBanda { Titulo, Cabecalho, Detalhe, CabecalhoGrupo, RodapeGrupo, Sumario, Rodape };

struct TBandaModelo;

struct TLigacaoModelo {
    QString mestre;   // column of the outer data set
    QString detalhe;  // column of the sub-report's data set
};

struct TGrupoModelo {
    QString nome;
    QString campo;  // a sub-report's group without one spans all its rows
    bool novaPagina = false;
    bool repeteCabecalho = false;  // the header again at the top of a page the group continues on
    std::shared_ptr<TBandaModelo> cabecalho, rodape;
};

struct TComponenteModelo {
    TTipoComponente tipo = TTipoComponente::Rotulo;
    QString nome;
    int tag = 0;
    double esquerda = 0, topo = 0, largura = 0, altura = 0;  // millimetres, inside the band
    bool visivel = true;
    TFonteModelo fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QColor fundo;        // invalid: transparent
    QString texto;       // label/memo text; a variable's pattern
    QString campo;       // column of a field, memo, calculation or picture
    QString dados;       // data set name; empty: the band's own
    QString formato;     // number ("0.00", "#,##0.00") or date ("dd/MM/yyyy") pattern
    QString funcao;      // calculation: soma, contagem, media, minimo, maximo
    QString escopo;      // calculation: relatorio, pagina, subrelatorio or a group's name
    QString variavel;    // Pagina, TotalPaginas, PaginaDeTotal, Data, Hora, DataHora
    bool quebraLinha = false;  // memo: wraps and stretches its band
    QColor cor = Qt::black;    // line/shape colour
    QColor preenchimento;      // shape fill; invalid: none
    double espessura = 0.2;    // line width, millimetres
    QString arquivo;           // picture file (relative to the templates folder)
    bool esticar = true;       // picture: stretch to the frame
    bool manterProporcao = true;
    bool marcada = false;      // check box: ticked when no column says otherwise
    QString aoImprimir, aoObterTexto, aoClicar;  // callback names bound by the program
    QString aoCriarComando;  // run per printed occurrence of a clickable component: its key
    // Sub-report.
    std::vector<TLigacaoModelo> ligacao;
    std::shared_ptr<TBandaModelo> subTitulo, subCabecalho, subDetalhe, subSumario;
    std::vector<TGrupoModelo> subGrupos;
    // Above 0: a column sub-report, its detail band printed once per row side by side, each
    // row this wide (millimetres), all on the same band height.
    double larguraColuna = 0;
    // A sub-report that fits on a page but not in what is left of this one starts on the next.
    bool manterJunto = false;
    // A one-line text wider than its frame is printed smaller (down to 60 % of its size).
    bool encolheTexto = false;
};

struct TBandaModelo {
    TTipoBanda tipo = TTipoBanda::Detalhe;
    QString nome;
    double altura = 0;
    bool visivel = true;
    QString aoImprimir;
    QList<TComponenteModelo> componentes;
};

struct TCalculadoModelo {
    QString nome;
    QString expressao;
};

struct TModeloRelatorio {
    QString nome;
    QString arquivo;  // where it was read from
    double larguraPagina = 210, alturaPagina = 297;  // portrait measures, millimetres
    bool paisagem = false;
    double margemEsquerda = 6.35, margemDireita = 6.35, margemTopo = 6.35, margemBase = 6.35;
    bool duasPassagens = true;
    int limitePaginas = 0;  // above 0: what would go past that page is left out
    QString dados = QStringLiteral("ppGeral");
    std::vector<TCalculadoModelo> calculados;
    std::vector<TGrupoModelo> grupos;
    std::shared_ptr<TBandaModelo> titulo, cabecalho, detalhe, sumario, rodape;

    double LarguraFolha() const { return paisagem ? alturaPagina : larguraPagina; }
    double AlturaFolha() const { return paisagem ? larguraPagina : alturaPagina; }
    double LarguraUtil() const { return LarguraFolha() - margemEsquerda - margemDireita; }

    // Every band, sub-report bands included.
    QList<TBandaModelo*> Bandas();
    // The first component of that name in any band (sub-reports included); null when missing.
    TComponenteModelo* Componente(const QString& nome);
    TBandaModelo* Banda(const QString& nome);

    // Throw EvdErro with a Portuguese message naming the file and the fault.
    static TModeloRelatorio LeArquivo(const QString& caminho);
    static TModeloRelatorio LeTexto(const QByteArray& texto, const QString& origem = {});
};

// A label placed in millimetres inside its band: the one builder of text labels for layouts made in code.
TComponenteModelo RotuloModelo(const QString& nome, const QString& texto, double esquerda, double topo, double largura,
                               double altura, const TFonteModelo& fonte = {}, Qt::Alignment alinhamento = Qt::AlignLeft);

// Copies of bands are deep (sub-report bands included), so a print may change its copy freely.
TModeloRelatorio CopiaProfunda(const TModeloRelatorio& m);
