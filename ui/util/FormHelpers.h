#pragma once
// Helpers that set up the maker's controls the same way on every form: button bitmaps,
// captions with an embedded value edit, groups of controls, the main window's button bar,
// fonts, label shortening, pictures.
#include "core/text/Traduz.h"

#include <QFont>
#include <QList>
#include <QString>

class QWidget;
class QLabel;
class QRadioButton;
class QAbstractButton;
class TvdBitBtn;
class TvdPanelBar;

// A button whose window (its vdFormName) is not part of this build answers with the
// not-available message instead of opening it; whatever the button did first still runs.
void GuardaDisponibilidade(TvdBitBtn* botao);

// Loads each named bitmap whose name is not empty (normal, hover, pressed); the button keeps
// the normal name (property "vdFigura"), which says it is drawn with a picture. A picture
// smaller than the button takes the place of placeholder letters (its hint says what it does).
void CarregaBitmapsBotao(TvdBitBtn* botao, const QString& normal, const QString& sobre, const QString& pressionado);
// The picture of a function ("INCLUIR": "INCLUIR", "INCLUIR_OVER", "INCLUIR_DOWN").
void CarregaFiguraBotao(TvdBitBtn* botao, const QString& funcao);
void CarregaBitmapsLimpar(TvdBitBtn* botao);
void CarregaBitmapsLimparQuadrado(TvdBitBtn* botao);
// Hides the picture; when the file exists, loads it and shows the picture.
void CarregaImagem(QLabel* imagem, const QString& arquivo);

// The translated caption's first "%p" marks where the value edit stands: the text before it
// goes to `rotulo`, the edit follows 2 pixels to the right, the rest goes to `rotulo2` after it.
void PosicionaRotuloValor(QLabel* rotulo, QLabel* rotulo2, QWidget* edit, const QString& chave);
// The same for a radio button's caption; the radio is made 30 pixels wider than its text.
void PosicionaRadioValor(QRadioButton* radio, QLabel* rotulo, QWidget* edit, const QString& chave);

// A caption with up to three "%p" marks around two value edits: piece 1 on `primeiro` (at
// least `larguraMinima` wide, `larguraExtra` more than its text), the second edit 1 pixel
// after it, piece 2 on `segundo`, the first edit after that, piece 3 on `terceiro`. With
// `deslocamento` 1 the pieces leave 21 pixels for the edits' inner buttons, which are re-placed.
// `primeiro`, `segundo` and `terceiro` are labels or buttons; `terceiro` and `edit1` may be null.
void PosicionaRotuloFaixaValores(QWidget* primeiro, QWidget* segundo, QWidget* terceiro, const QString& chave,
                                 QWidget* edit1, QWidget* edit2, int deslocamento, int larguraMinima, int larguraExtra);

// Enables the selected visible children of `container` (every child when `incluir` is empty,
// never one named in `excluir`); with `recursivo` one level further inside each selected child.
void HabilitaControles(QWidget* container, bool habilitado, bool recursivo, const QList<QWidget*>& incluir = {},
                       const QList<QWidget*>& excluir = {});
// The same selection, moved down by `deslocamento` whether visible or not.
void DeslocaControles(QWidget* container, int deslocamento, bool recursivo, const QList<QWidget*>& incluir = {},
                      const QList<QWidget*>& excluir = {});
// True when the first button that can take the focus (in list order) took it.
bool FocaPrimeiroBotao(const QList<QAbstractButton*>& botoes);

// The main window's bar of area buttons.
void FormataBarraBotoes(TvdPanelBar* barra, int largura);

// The main window's side menu: title panel and label, the tree menu under it, the work panel
// filling the rest, and an optional control at the bottom centred under the work panel.
class QTreeView;
void FormataMenuLateral(TvdPanelBar* barra, QTreeView* menu, QWidget* trabalho, int largura, int altura, QLabel* titulo,
                        QWidget* painelTitulo, QWidget* rodape = nullptr);

// Fonts.
void AjustaFontePadrao(QWidget* componente);  // Arial 9
void AjustaFonteComponente(QWidget* componente, const QString& nome, int tamanhoMinimo);
void AjustaCorFonte(QWidget* componente);  // black text becomes $00373737
void AjustaTamanhoFonte(QFont& fonte, int minimo);
void AjustaNomeFonte(QFont& fonte, const QString& nome);
int FontStyleParaInteiro(const QFont& fonte);  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
void InteiroParaFontStyle(int estilo, QFont& fonte);

// Shows `texto` on the label, shortened with "..." to `largura` pixels; the hint is the full text.
void AjustaTextoRotulo(const QString& texto, QLabel* rotulo, int largura);

// ---- lookup edits --------------------------------------------------------------------------
class TvdSearch;


// The list becomes exactly the texts.
void PreencheLista(QStringList& lista, const QStringList& textos);
QStringList CriaListaTexto(const QStringList& textos);
void DefineCamposPesquisa(TvdSearch* pesquisa, const QStringList& campos);
void DefineCamposTexto(TvdSearch* pesquisa, const QStringList& campos);
void DefineCamposOrdem(TvdSearch* pesquisa, const QStringList& campos);
// Lines "field;label;width" (the width may be absent).
void DefineCamposGrid(TvdSearch* pesquisa, const QStringList& campos);

// Caption (translated, without its first "&", kept when empty), key, table and the four
// lists; the grid labels are translated.
void ConfiguraPesquisa(TvdSearch* pesquisa, const QString& caption, const QString& campoChave,
                       const QStringList& camposGrid, const QStringList& camposOrdem, const QStringList& camposTexto,
                       const QStringList& camposPesquisa, const QString& tabela);
// Business partners: kind "E" buyers, "S" suppliers, anything else both.
void ConfiguraPesquisaEntidade(TvdSearch* pesquisa, const QString& tipo);
// Purchase ("S") or sale ("E") notes, or both.
void ConfiguraPesquisaNota(TvdSearch* pesquisa, const QString& tipo);
void ConfiguraPesquisaMaterial(TvdSearch* pesquisa);
// A simple registration table looked up by name (and code when `comCodigo`); the label shows
// the caption. With `filtroEmpresa` only the current farm's rows are offered.
void ConfiguraPesquisaCadastroEmpresa(QLabel* rotulo, TvdSearch* pesquisa, const QString& caption, bool filtroEmpresa,
                                      bool comCodigo, const QString& campoNome, const QString& campoChave,
                                      const QString& tabela);
void ConfiguraPesquisaCadastro(QLabel* rotulo, TvdSearch* pesquisa, const QString& caption, bool comCodigo,
                               const QString& campoNome, const QString& campoChave, const QString& tabela);

// ---- grids ---------------------------------------------------------------------------------
class TvdDBGrid;
struct TvdColumn;
struct TvdAgregado;

// The column of the field (name compared without case); raises "O campo "x" não existe.".
TvdColumn& RetornaColunaGrid(TvdDBGrid* grade, const QString& campo);
// The aggregate of that name (compared without case); raises
// "O nome "x" não existe para este aggregate.".
TvdAgregado& RetornaAgregado(QList<TvdAgregado>& agregados, const QString& nome);
