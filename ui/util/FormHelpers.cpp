/*
 * Helpers that forms call to dress and arrange their widgets: button pictures, labels laid out
 * around edit fields, bulk enabling and moving, fonts, search settings and checked lookups in
 * grids. Nothing is kept between calls. The layout helpers measure the widgets' current size and
 * font, so both must be final before they run. The search setups for entities, invoices, materials
 * and simple registers all pass through ConfiguraPesquisa, which fills the Config of a TvdSearch.
 */
#include "ui/util/FormHelpers.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/sql/LiteralSQL.h"
#include "core/widgets/TraducaoComponentes.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdAgregados.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"
#include "core/text/Traduz.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

// An empty name leaves the picture of that state as it is. The name of the normal picture also
// stays on the button as the property vdFigura.
void CarregaBitmapsBotao(TvdBitBtn* b, const QString& normal, const QString& sobre, const QString& pressionado) {
    if (!b) return;
    if (!normal.isEmpty()) b->setProperty("vdFigura", normal);
    if (!normal.isEmpty()) b->SetvdBitmapUp(ImagemRecurso(normal));
    if (!sobre.isEmpty()) b->SetvdBitmapOver(ImagemRecurso(sobre));
    if (!pressionado.isEmpty()) b->SetvdBitmapDown(ImagemRecurso(pressionado));
    // a picture smaller than the button replaces the placeholder letters ("+", "Fi", "$")
    const QPixmap& up = b->vdBitmapUp();
    // Measured in logical pixels, the unit of the button's own size, which must be final by now. A
    // 32 x 32 picture on a 95 x 76 button clears "&+", one letter without the mark, but keeps a
    // caption of three letters.
    const QSizeF t = up.deviceIndependentSize();
    if (!up.isNull() && t.width() < b->width() && t.height() < b->height() && QString(b->text()).remove(QLatin1Char('&')).trimmed().size() <= 2)
        b->setText(QString());
}

// Works for pictures whose normal name has no suffix: LIMPAR_QUADRADO gives LIMPAR_QUADRADO_OVER
// and LIMPAR_QUADRADO_DOWN. A name that ends in _UP, as in the function below, has to be spelled
// out for each state.
void CarregaFiguraBotao(TvdBitBtn* b, const QString& funcao) {
    if (!b) return;
    CarregaBitmapsBotao(b, funcao, funcao + QStringLiteral("_OVER"), funcao + QStringLiteral("_DOWN"));
}

void CarregaBitmapsLimpar(TvdBitBtn* b) {
    CarregaBitmapsBotao(b, QStringLiteral("BT_LIMPAR_UP"), QStringLiteral("BT_LIMPAR_OVER"), QStringLiteral("BT_LIMPAR_DOWN"));
}

void CarregaBitmapsLimparQuadrado(TvdBitBtn* b) {
    CarregaBitmapsBotao(b, QStringLiteral("LIMPAR_QUADRADO"), QStringLiteral("LIMPAR_QUADRADO_OVER"),
                        QStringLiteral("LIMPAR_QUADRADO_DOWN"));
}

void CarregaImagem(QLabel* imagem, const QString& arquivo) {
    if (!imagem) return;
    // Hidden first, so a missing or unreadable file leaves the label hidden instead of showing an
    // earlier picture.
    imagem->hide();
    if (!QFile::exists(arquivo)) return;
    QPixmap p(arquivo);
    if (p.isNull()) return;
    imagem->setPixmap(p);
    imagem->show();
}

// The & only marks the shortcut letter and is not drawn, so it must not count in the width.
static int LarguraTexto(const QWidget* w, const QString& t) {
    QString s = t;
    s.remove(QLatin1Char('&'));
    return QFontMetrics(w->font()).horizontalAdvance(s);
}

// The translated text marks the place of the value with "%p" or "#": "Até %p dias" puts "Até " in
// rotulo and " dias" in rotulo2. With rotulo at 10 and its text 40 wide, the label becomes 41 wide
// and edit moves to 53; with edit 50 wide, rotulo2 goes to 105. Without a mark the whole text
// stays in front and rotulo2 is emptied.
void PosicionaRotuloValor(QLabel* rotulo, QLabel* rotulo2, QWidget* edit, const QString& chave) {
    QString texto = Traduz(rotulo->text(), chave);
    const int pos = int(texto.indexOf(QLatin1String("%p")));
    if (pos >= 0) texto.replace(pos, 2, QStringLiteral("#"));
    const int marca = int(texto.indexOf('#'));
    const QString antes = marca < 0 ? texto : texto.left(marca), depois = marca < 0 ? QString() : texto.mid(marca + 1);
    rotulo->setText(antes);
    rotulo->resize(LarguraTexto(rotulo, antes) + 1, rotulo->height());
    edit->move(rotulo->x() + rotulo->width() + 2, edit->y());
    if (rotulo2) {
        rotulo2->setText(depois);
        rotulo2->resize(LarguraTexto(rotulo2, depois) + 1, rotulo2->height());
        rotulo2->move(edit->x() + edit->width() + 2, rotulo2->y());
    }
}

void PosicionaRadioValor(QRadioButton* radio, QLabel* rotulo, QWidget* edit, const QString& chave) {
    QString texto = Traduz(radio->text(), chave);
    const int pos = int(texto.indexOf(QLatin1String("%p")));
    if (pos >= 0) texto.replace(pos, 2, QStringLiteral("#"));
    const int marca = int(texto.indexOf('#'));
    const QString antes = marca < 0 ? texto : texto.left(marca), depois = marca < 0 ? QString() : texto.mid(marca + 1);
    radio->setText(antes);
    // 30 extra pixels, against 1 for a plain label, leave room for the round indicator in front of
    // the text.
    radio->resize(LarguraTexto(radio, antes) + 30, radio->height());
    edit->move(radio->x() + radio->width() + 2, edit->y());
    if (rotulo) {
        rotulo->setText(depois);
        rotulo->resize(LarguraTexto(rotulo, depois) + 1, rotulo->height());
        rotulo->move(edit->x() + edit->width() + 2, rotulo->y());
    }
}

namespace {
// Labels and buttons only, radio buttons and check boxes included; another widget reads as empty
// and defineTexto leaves it alone.
QString textoDe(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return {};
}
void defineTexto(QWidget* w, const QString& t) {
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
}
}  // namespace

// Lays out, from left to right, primeiro, edit2, segundo, edit1 and terceiro: edit2 comes before
// edit1. "De %p a %p dias" is cut into "De ", " a " and " dias"; a piece the translation lacks
// becomes an empty text. edit1 and terceiro may be null.
void PosicionaRotuloFaixaValores(QWidget* primeiro, QWidget* segundo, QWidget* terceiro, const QString& chave,
                                 QWidget* edit1, QWidget* edit2, int deslocamento, int larguraMinima, int larguraExtra) {
    if (!primeiro || !segundo || !edit2) return;
    QString texto = Traduz(textoDe(primeiro), chave);
    for (int i = 0; i < 3; ++i) {
        const int pos = int(texto.indexOf(QLatin1String("%p")));
        if (pos < 0) break;
        texto.replace(pos, 2, QStringLiteral("#"));
    }
    const QStringList pecas = texto.split(QLatin1Char('#'));
    // With deslocamento 1 a field is followed by 21 more pixels: with primeiro at 10 and 30 wide,
    // edit2 goes to 41, and if it is 60 wide, segundo goes to 123 instead of 102.
    const int folga = deslocamento == 1 ? 21 : 0;

    defineTexto(primeiro, pecas.value(0));
    primeiro->resize(qMax(larguraMinima, LarguraTexto(primeiro, pecas.value(0)) + larguraExtra + 2), primeiro->height());
    edit2->move(primeiro->x() + primeiro->width() + 1, edit2->y());

    defineTexto(segundo, pecas.value(1));
    segundo->resize(LarguraTexto(segundo, pecas.value(1)) + 10, segundo->height());
    segundo->move(edit2->x() + edit2->width() + 1 + folga, segundo->y());
    QWidget* ultimo = segundo;
    if (edit1) {
        edit1->move(segundo->x() + segundo->width() + 1, edit1->y());
        ultimo = edit1;
    }
    if (terceiro) {
        defineTexto(terceiro, pecas.value(2));
        terceiro->resize(LarguraTexto(terceiro, pecas.value(2)) + 15, terceiro->height());
        terceiro->move(ultimo->x() + ultimo->width() + 1 + (edit1 ? folga : 0), terceiro->y());
    }
    // The fields have moved, so each TvdEdit places its buttons again; the cast gives null for a
    // null edit1 and for other widget types.
    if (deslocamento == 1)
        for (QWidget* e : {edit1, edit2})
            if (auto* ed = qobject_cast<TvdEdit*>(e)) ed->PosicionaBotoes();
}

namespace {
// A widget matches by address or by a non-empty name, so an unnamed one matches only itself.
bool Contem(const QList<QWidget*>& lista, const QWidget* w) {
    for (const QWidget* x : lista)
        if (x && (x == w || (!w->objectName().isEmpty() && x->objectName() == w->objectName()))) return true;
    return false;
}

// Direct children only, windows left out. An empty incluir lets every child through, and excluir
// wins over incluir.
QList<QWidget*> Selecao(QWidget* container, const QList<QWidget*>& incluir, const QList<QWidget*>& excluir) {
    QList<QWidget*> r;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (!incluir.isEmpty() && !Contem(incluir, w)) continue;
        if (Contem(excluir, w)) continue;
        r << w;
    }
    return r;
}
}  // namespace

// A grandchild is reached only through a child that passed the lists itself. What was disabled
// with recursivo must be enabled with it too: a grandchild disabled on its own stays off when its
// parent is enabled again.
void HabilitaControles(QWidget* container, bool habilitado, bool recursivo, const QList<QWidget*>& incluir,
                       const QList<QWidget*>& excluir) {
    if (!container) return;
    for (QWidget* w : Selecao(container, incluir, excluir)) {
        // isHidden and not isVisible: controls of a form not yet shown still take the state, while
        // those hidden on their own keep theirs.
        if (!w->isHidden()) w->setEnabled(habilitado);
        if (recursivo)
            for (QWidget* neto : Selecao(w, incluir, excluir))
                if (!neto->isHidden()) neto->setEnabled(habilitado);
    }
}

void DeslocaControles(QWidget* container, int deslocamento, bool recursivo, const QList<QWidget*>& incluir,
                      const QList<QWidget*>& excluir) {
    if (!container) return;
    for (QWidget* w : Selecao(container, incluir, excluir)) {
        // Hidden controls move as well, unlike in HabilitaControles, so they are in place when
        // shown later.
        w->move(w->x(), w->y() + deslocamento);
        if (recursivo)
            for (QWidget* neto : Selecao(w, incluir, excluir)) neto->move(neto->x(), neto->y() + deslocamento);
    }
}

// isVisible also needs the form itself to be shown, so a call before that finds no button and
// returns false.
bool FocaPrimeiroBotao(const QList<QAbstractButton*>& botoes) {
    for (QAbstractButton* b : botoes) {
        if (b && b->isEnabled() && b->isVisible() && b->focusPolicy() != Qt::NoFocus) {
            b->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void FormataBarraBotoes(TvdPanelBar* barra, int largura) {
    barra->setGeometry(0, 55, largura, 76);
    barra->vdMargin = 40;
    barra->SetvdBitmap(ImagemRecurso(QStringLiteral("BACKGROUND_ICONS")));
    for (QObject* o : barra->children()) {
        auto* b = qobject_cast<TvdBitBtn*>(o);
        if (!b) continue;
        b->setGeometry(b->x(), 0, 95, 76);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(7);
        b->setFont(f);
        b->vdTransparent = false;
        b->vdCaptionColor = CorTColor(14854955);
        b->vdCaptionColorOver = CorTColor(1184274);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, CorTColor(1184274));
        b->setPalette(pal);
        b->setText(b->text().toUpper());
        b->SetvdCaptionAlignment(tvdcaCenterBottom);
    }
    barra->OrganizaBotoes();
}

// barra must already be in place, since the positions come from it: after FormataBarraBotoes it
// ends at 55 + 76 = 131.
void FormataMenuLateral(TvdPanelBar* barra, QTreeView* menu, QWidget* trabalho, int largura, int altura, QLabel* titulo,
                        QWidget* painelTitulo, QWidget* rodape) {
    const int baseBarra = barra->y() + barra->height();
    painelTitulo->setGeometry(0, baseBarra, 230, 45);
    painelTitulo->setVisible(true);
    titulo->move(30, 15);
    const int alturaMenu = altura - barra->height() - barra->y();
    menu->setGeometry(0, painelTitulo->y() + painelTitulo->height(), 230, alturaMenu);
    QPalette pal = menu->palette();
    pal.setColor(QPalette::Base, CorTColor(6245184));
    menu->setPalette(pal);
    menu->setIndentation(45);
    menu->setStyleSheet(QStringLiteral("QTreeView::item { height: 30px; }"));
    trabalho->setGeometry(230, baseBarra, largura - 230, alturaMenu);
    if (rodape) {
        // The footer is centred under the work area, which then gives up its height: with altura
        // 700 and a bar ending at 131, trabalho is 569 high, a 40 high footer goes to 660 and
        // trabalho shrinks to 529, ending just there.
        rodape->move(trabalho->x() + (trabalho->width() - rodape->width()) / 2, altura - rodape->height());
        trabalho->resize(trabalho->width(), trabalho->height() - rodape->height());
    }
}

void AjustaFontePadrao(QWidget* componente) { AjustaFonteComponente(componente, QStringLiteral("Arial"), 9); }

// A QTabWidget is left out; Qt passes a widget's font on to its children, so one set there could
// reach its pages. The size is raised unless the property vdCustomizable exists and is false; the
// family is set either way.
void AjustaFonteComponente(QWidget* c, const QString& nome, int minimo) {
    if (!c || qobject_cast<QTabWidget*>(c)) return;
    QFont f = c->font();
    AjustaNomeFonte(f, nome);
    const QVariant personalizavel = c->property("vdCustomizable");
    if (!personalizavel.isValid() || personalizavel.toBool()) AjustaTamanhoFonte(f, minimo);
    c->setFont(f);
    AjustaCorFonte(c);
}

void AjustaCorFonte(QWidget* c) {
    QPalette pal = c->palette();
    const QColor cor = pal.color(QPalette::WindowText);
    // Only pure black is replaced; another colour chosen for the widget stays.
    if (cor == QColor(Qt::black)) {
        pal.setColor(QPalette::WindowText, CorTColor(3618615));
        c->setPalette(pal);
    }
}

// Only raises: with minimo 9, size 7 becomes 9 and 12 stays. A font sized in pixels has pointSize
// -1 and is left alone.
void AjustaTamanhoFonte(QFont& fonte, int minimo) {
    if (fonte.pointSize() > 0 && fonte.pointSize() < minimo) fonte.setPointSize(minimo);
}

void AjustaNomeFonte(QFont& fonte, const QString& nome) {
    if (fonte.family() != nome) fonte.setFamily(nome);
}

// One bit per style: bold and underline give 1 + 4 = 5, and InteiroParaFontStyle turns 5 back into
// just those two.
int FontStyleParaInteiro(const QFont& f) {
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
}

void InteiroParaFontStyle(int e, QFont& f) {
    f.setBold(e & 1);
    f.setItalic(e & 2);
    f.setUnderline(e & 4);
    f.setStrikeOut(e & 8);
}

// The tooltip keeps the full text even when the label is cut. Letters go from the end until the
// rest with "..." fits; if largura is too small even for the dots, the label shows them alone.
void AjustaTextoRotulo(const QString& texto, QLabel* rotulo, int largura) {
    rotulo->setToolTip(texto);
    const QFontMetrics fm(rotulo->font());
    if (fm.horizontalAdvance(texto) <= largura) {
        rotulo->setText(texto);
        return;
    }
    QString t = texto;
    while (!t.isEmpty() && fm.horizontalAdvance(t + QStringLiteral("...")) > largura) t.chop(1);
    rotulo->setText(t + QStringLiteral("..."));
}

// ---- lookup edits --------------------------------------------------------------------------


namespace {
QString linhaGrid(const QString& campo, const QString& rotulo, int largura) {
    return campo + QLatin1Char(';') + Traduz(rotulo) + QLatin1Char(';') + QString::number(largura);
}
}  // namespace

void PreencheLista(QStringList& lista, const QStringList& textos) { lista = textos; }

QStringList CriaListaTexto(const QStringList& textos) { return textos; }

// Replaces the whole list, as do the three functions below; a null search is ignored.
void DefineCamposPesquisa(TvdSearch* p, const QStringList& campos) {
    if (p) PreencheLista(p->Config.vdSearchFields, campos);
}
void DefineCamposTexto(TvdSearch* p, const QStringList& campos) {
    if (p) PreencheLista(p->Config.vdTextFields, campos);
}
void DefineCamposOrdem(TvdSearch* p, const QStringList& campos) {
    if (p) PreencheLista(p->Config.vdOrderFields, campos);
}
void DefineCamposGrid(TvdSearch* p, const QStringList& campos) {
    if (p) PreencheLista(p->Config.vdGridFields, campos);
}

// An empty caption keeps the one the search has. Config.vdSQL is not touched here, so a query set
// earlier stays.
void ConfiguraPesquisa(TvdSearch* p, const QString& caption, const QString& campoChave, const QStringList& camposGrid,
                       const QStringList& camposOrdem, const QStringList& camposTexto, const QStringList& camposPesquisa,
                       const QString& tabela) {
    if (!p) return;
    if (!caption.isEmpty()) p->vdSearchFormCaption = TraduzSemAtalho(caption);
    p->Config.vdPrimaryKeyName = campoChave;
    p->Config.vdTableName = tabela;
    DefineCamposGrid(p, camposGrid);
    DefineCamposOrdem(p, camposOrdem);
    DefineCamposTexto(p, camposTexto);
    DefineCamposPesquisa(p, camposPesquisa);
    TraduzListaComRotulo(p->Config.vdGridFields);
}

// tipo chooses the caption only; table, fields and order are the same in the three cases.
void ConfiguraPesquisaEntidade(TvdSearch* p, const QString& tipo) {
    if (!p) return;
    const QString caption = tipo == QLatin1String("E")   ? QStringLiteral("Compradores")
                            : tipo == QLatin1String("S") ? QStringLiteral("Fornecedores")
                                                         : QStringLiteral("Compradores/Fornecedores");
    const QStringList campos{QStringLiteral("cdEntidade"), QStringLiteral("nmEntidade")};
    ConfiguraPesquisa(p, caption, QStringLiteral("cdEntidade"),
                      {linhaGrid(QStringLiteral("cdEntidade"), QStringLiteral("Código"), 45),
                       linhaGrid(QStringLiteral("nmEntidade"), QStringLiteral("Nome"), 280)},
                      {QStringLiteral("nmEntidade")}, campos, campos, QStringLiteral("evdEntidade"));
    if (vdAplicacao.OnTraduzComponente) vdAplicacao.OnTraduzComponente(p);
}

void ConfiguraPesquisaNota(TvdSearch* p, const QString& tipo) {
    if (!p) return;
    const bool compra = tipo == QLatin1String("S"), venda = tipo == QLatin1String("E");
    const QString caption = compra  ? QStringLiteral("Notas de compra")
                            : venda ? QStringLiteral("Notas de venda")
                                    : QStringLiteral("Notas de compra e venda");
    // Translated here, as the label may be two words joined by "/", each with its own translation;
    // the grid row below is built by hand, since linhaGrid would translate it again.
    const QString parceiro = compra  ? Traduz(QStringLiteral("Fornecedor"))
                             : venda ? Traduz(QStringLiteral("Comprador"))
                                     : Traduz(QStringLiteral("Fornecedor")) + QLatin1Char('/') + Traduz(QStringLiteral("Comprador"));
    ConfiguraPesquisa(p, caption, QStringLiteral("cdNota"),
                      {linhaGrid(QStringLiteral("nuNota"), QStringLiteral("Número da Nota"), 120),
                       linhaGrid(QStringLiteral("dtNota"), QStringLiteral("Data"), 80),
                       linhaGrid(QStringLiteral("vlTotalNotaF"), QStringLiteral("Valor (R$)"), 80),
                       QStringLiteral("nmEntidade;") + parceiro + QStringLiteral(";200"),
                       linhaGrid(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 120)},
                      {QStringLiteral("nuNota"), QStringLiteral("nmEntidade")}, {QStringLiteral("nuNota")},
                      {QStringLiteral("nuNota")}, QStringLiteral("evdNota"));
}

void ConfiguraPesquisaMaterial(TvdSearch* p) {
    ConfiguraPesquisa(p, QStringLiteral("Material"), QStringLiteral("M.cdMaterial"),
                      {linhaGrid(QStringLiteral("cdMaterial"), QStringLiteral("Código"), 45),
                       linhaGrid(QStringLiteral("nmMaterial"), QStringLiteral("Nome"), 180)},
                      {QStringLiteral("M.cdMaterial"), QStringLiteral("nmMaterial")},
                      {QStringLiteral("cdMaterial"), QStringLiteral("nmMaterial")},
                      // The key and search fields name the table by its alias M.
                      {QStringLiteral("M.cdMaterial"), QStringLiteral("nmMaterial")}, QStringLiteral("emrMaterial M"));
}

void ConfiguraPesquisaCadastroEmpresa(QLabel* rotulo, TvdSearch* p, const QString& caption, bool filtroEmpresa,
                                      bool comCodigo, const QString& campoNome, const QString& campoChave,
                                      const QString& tabela) {
    if (!p) return;
    if (rotulo) rotulo->setText(caption);
    // The three lists get the code first, then the name; without comCodigo the code is neither
    // listed nor searched, though it stays the key. The order is by name either way.
    QStringList grid, pesquisa, texto;
    if (comCodigo) {
        grid << campoChave + QStringLiteral(";Código");
        pesquisa << campoChave;
        texto << campoChave;
    }
    grid << campoNome + QStringLiteral(";Nome");
    pesquisa << campoNome;
    texto << campoNome;
    ConfiguraPesquisa(p, caption, campoChave, grid, {campoNome}, texto, pesquisa, tabela);
    if (filtroEmpresa) {
        // The farm code is a number; anything else goes in as a quoted literal.
        const QString empresa = vdAplicacao.GetEmpresa().trimmed();
        bool numero = false;
        empresa.toLongLong(&numero);
        // The table name stands in the query as a name and cannot be quoted as a value, so it goes
        // through ExigeIdentificadorSQL. Farm 12 ends the query with cdEmpresa =12.
        p->Config.vdSQL = QStringList{QStringLiteral(" SELECT * FROM ") + ExigeIdentificadorSQL(tabela) +
                                      QStringLiteral(" WHERE cdEmpresa =") + (numero ? empresa : TextoSQL(empresa))};
    }
}

void ConfiguraPesquisaCadastro(QLabel* rotulo, TvdSearch* p, const QString& caption, bool comCodigo,
                               const QString& campoNome, const QString& campoChave, const QString& tabela) {
    ConfiguraPesquisaCadastroEmpresa(rotulo, p, caption, false, comCodigo, campoNome, campoChave, tabela);
}

// ---- grids ---------------------------------------------------------------------------------

TvdColumn& RetornaColunaGrid(TvdDBGrid* grade, const QString& campo) {
    // Ignores case. The reference leads into the grid's own column, so do not hold it after
    // columns are added or removed. A null grid ends in the same error as an unknown field.
    if (grade)
        for (TvdColumn& c : grade->Columns())
            if (c.FieldName.compare(campo, Qt::CaseInsensitive) == 0) return c;
    throw EvdErro(QStringLiteral("O campo \"") + campo + QStringLiteral("\" não existe."));
}

TvdAgregado& RetornaAgregado(QList<TvdAgregado>& agregados, const QString& nome) {
    // The reference leads into the caller's list and is valid until that list changes.
    for (TvdAgregado& a : agregados)
        if (a.AggregateName.compare(nome, Qt::CaseInsensitive) == 0) return a;
    throw EvdErro(QStringLiteral("O nome \"") + nome + QStringLiteral("\" não existe para este aggregate."));
}

// Wraps the handler the button has now, so call it after OnClick is set; a handler assigned later
// replaces the guard. The former handler runs first, and the form name is read only then, so a
// name set after this call still counts.
void GuardaDisponibilidade(TvdBitBtn* botao) {
    auto anterior = botao->OnClick;
    botao->OnClick = [botao, anterior] {
        if (anterior) anterior();
        const QString nome = botao->vdFormName();
        if (nome.isEmpty() || FormularioDisponivel(nome)) return;
        MensagemInformacao(MensagemFuncaoIndisponivel());
        // Ends the click through an exception, so what follows OnClick in its caller is not
        // reached.
        throw EAbortSilencioso();
    };
}
