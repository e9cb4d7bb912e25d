/*
 * An edit that turns typed text into a database record and shows that record's text fields.
 * Leaving the field, the selection button or F5, and a search by code all end in one shared query,
 * whose current row is the chosen record that callers read fields from. The last accepted text is
 * remembered, so leaving the field unchanged does not search again. Column types are read once per
 * search set-up and decide how each field is compared. A second button or Insert opens a
 * registration form, which may hand a new code back to the edit.
 */
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdComum.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "ui/controls/TfvdFormSearch2002.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSqlField>
#include <QSqlRecord>

namespace {
// One function shared by all search edits; being a local static, it exists from the first use on.
TvdSearch::TRespostaLista& respostaLista() {
    static TvdSearch::TRespostaLista r;
    return r;
}

// Sets the flag while the event runs, and clears it even when the handler raises.
class TMarcaEvento {
public:
    explicit TMarcaEvento(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TMarcaEvento() { m_flag = false; }

private:
    bool& m_flag;
};

}  // namespace

// Once set, it replaces the selection dialog in mostraListaSelecao. It returns the row to choose,
// a negative number counting as cancelled; an empty function brings the dialog back.
void TvdSearch::DefineRespostaListaSelecao(TRespostaLista resposta) { respostaLista() = std::move(resposta); }

TvdSearch::TvdSearch(QWidget* parent) : TvdEdit(parent), m_query(std::make_unique<TvdQuery>()) {
    m_query->SetConnection(vdAplicacao.GetADOConnection());
    resize(290, height());
    m_selecionar = new TvdBitBtn(this);
    m_selecionar->setObjectName(QStringLiteral("btSelecionar"));
    m_selecionar->setText(QStringLiteral("…"));
    m_selecionar->setToolTip(QStringLiteral("Clique aqui para SELECIONAR um item"));
    // Without a focus policy, a click on the button leaves the focus in the edit and so does not
    // start the lookup of focusOutEvent.
    m_selecionar->setFocusPolicy(Qt::NoFocus);
    m_selecionar->setFixedSize(16, 16);
    m_selecionar->OnClick = [this] { AbrePesquisa(); };
    m_cadastrar = new TvdBitBtn(this);
    m_cadastrar->setObjectName(QStringLiteral("btCadastrar"));
    m_cadastrar->setText(QStringLiteral("+"));
    m_cadastrar->setToolTip(QStringLiteral("Clique aqui para CADASTRAR um novo ítem"));
    m_cadastrar->setFocusPolicy(Qt::NoFocus);
    m_cadastrar->setFixedSize(16, 16);
    m_cadastrar->OnClick = [this] { CadastraNovo(); };
    // Stays hidden until SetvdFormName names a form the user may open.
    m_cadastrar->hide();
    m_selecionar->installEventFilter(this);
    m_cadastrar->installEventFilter(this);
    PosicionaBotoes();
}

void TvdSearch::disparaAntes() {
    if (!vdBeforeLookup) return;
    TMarcaEvento marca(m_emAntes);
    vdBeforeLookup(this);
}

void TvdSearch::disparaDepois() {
    if (!vdAfterLookup) return;
    TMarcaEvento marca(m_emDepois);
    vdAfterLookup(this);
}

bool TvdSearch::eventFilter(QObject* alvo, QEvent* e) {
    // The tooltips are rebuilt as the mouse enters, so they follow the label's text at that
    // moment.
    if (e->type() == QEvent::Enter && (alvo == m_selecionar || alvo == m_cadastrar)) AtualizaHints();
    return TvdEdit::eventFilter(alvo, e);
}

// Builds the tooltips from the linked label and its gender: "&Item" marked masculine gives "Clique
// aqui para SELECIONAR um Item". In multi-language mode, or with no label, the existing texts
// stay.
void TvdSearch::AtualizaHints() {
    if (vdAplicacao.GetMultiLanguage()) return;
    bool masculino = false;
    QString rotulo = rotuloVinculado(masculino);
    if (rotulo.isEmpty()) return;
    rotulo.remove(QLatin1Char('&'));
    if (masculino) {
        m_cadastrar->setToolTip(QStringLiteral("Clique aqui para CADASTRAR um novo ") + rotulo);
        m_selecionar->setToolTip(QStringLiteral("Clique aqui para SELECIONAR um ") + rotulo);
        if (vdShowBtnClear() && BotaoLimpar())
            BotaoLimpar()->setToolTip(QStringLiteral("Clique aqui para LIMPAR o ") + rotulo + QStringLiteral(" selecionado"));
    } else {
        m_cadastrar->setToolTip(QStringLiteral("Clique aqui para CADASTRAR uma nova ") + rotulo);
        m_selecionar->setToolTip(QStringLiteral("Clique aqui para SELECIONAR uma ") + rotulo);
        if (vdShowBtnClear() && BotaoLimpar())
            BotaoLimpar()->setToolTip(QStringLiteral("Clique aqui para LIMPAR a ") + rotulo + QStringLiteral(" selecionada"));
    }
}

// Note the order: the cancel hint comes before the cancel text, and all four are strings, so the
// compiler will not notice a swap. The values reach only the built-in dialog.
void TvdSearch::SetTextosDialogo(const QString& confirmar, const QString& hintConfirmar, const QString& hintCancelar,
                                 const QString& cancelar) {
    m_textoConfirmar = confirmar;
    m_hintConfirmar = hintConfirmar;
    m_hintCancelar = hintCancelar;
    m_textoCancelar = cancelar;
}

TvdSearch::~TvdSearch() = default;

void TvdSearch::SetvdConnection(TvdConnection* c) {
    // The query is closed first, so no result of the old connection stays open behind the new one.
    m_query->Close();
    m_query->SetConnection(c);
}

// A register form not built into this program hides the button instead of failing on the click.
bool TvdSearch::PodeCadastrar() const {
    return !m_formName.isEmpty() && vdAplicacao.UsuarioAutorizado(m_formName) &&
           FormularioDisponivel(m_formName);
}

void TvdSearch::SetvdFormName(const QString& nome) {
    m_formName = nome.trimmed();
    // Visibility has to be settled before the positions, since PosicionaBotoes gives a slot only
    // to a button that is not hidden.
    m_cadastrar->setVisible(PodeCadastrar());
    PosicionaBotoes();
}

// Each shown button adds its width plus 2, so both add 36 to the base width. isHidden() gives the
// right answer even before the edit is on screen.
int TvdSearch::LarguraBotoes() const {
    int l = TvdEdit::LarguraBotoes();
    if (m_selecionar && !m_selecionar->isHidden()) l += m_selecionar->width() + 2;
    if (m_cadastrar && !m_cadastrar->isHidden()) l += m_cadastrar->width() + 2;
    return l;
}

void TvdSearch::PosicionaBotoes() {
    TvdEdit::PosicionaBotoes();
    if (!m_selecionar || !m_cadastrar) return;
    const int topo = (height() - 16) / 2;
    // Slots of 19 pixels are counted from the right, and the first is left free when the clear
    // button is shown. At width 290 without it, the register button goes to 270 and the selection
    // button to 251; with the register button hidden, the selection button takes 270.
    int k = vdShowBtnClear() ? 2 : 1;
    if (!m_cadastrar->isHidden()) m_cadastrar->move(width() - k++ * 19 - 1, topo);
    m_selecionar->move(width() - k * 19 - 1, topo);
    setTextMargins(2, 0, LarguraBotoes(), 0);
}

// The three search entry points call this before touching the query; without a connection they
// stop with the silent abort.
void TvdSearch::prepara() {
    if (!m_query->Connection()) throw EAbortSilencioso();
    PreparaConfigPesquisa(Config);
}

// Joins the settings that shape the query into one comparable string. The separators keep lists
// apart that would otherwise join alike, such as "A","B" and "AB".
QString TvdSearch::assinaturaTipos() const {
    const QChar sep(0x1F);
    return QStringList{Config.vdTableName, Config.vdPrimaryKeyName, Config.vdSearchFields.join(sep),
                       Config.vdSelectFields.join(sep), Config.vdSQL.join(sep)}
        .join(QChar(0x1E));
}

void TvdSearch::carregaTipos() {
    // A preset applied later to the same edit brings other fields: read the types again.
    const QString assinatura = assinaturaTipos();
    if (!m_tipos.isEmpty() && assinatura == m_assinaturaTipos) return;
    m_tipos.clear();
    m_assinaturaTipos.clear();
    // A key cannot be null and not null at once, so the query returns no rows but still describes
    // its columns.
    const QString nulo = Config.vdPrimaryKeyName + QStringLiteral(" IS NULL AND ") + Config.vdPrimaryKeyName + QStringLiteral(" IS NOT NULL");
    const QString sql = MontaSQLPesquisa(Config, nulo).join(QLatin1Char('\n'));
    QSqlRecord rec;
    try {
        rec = m_query->Connection()->Executa(sql).record();
    } catch (const EvdErro& e) {
        const QString u = e.Mensagem().toUpper();
        if (u.contains(QLatin1String("DATA TYPE MISMATCH")) || u.contains(QLatin1String("TIPO DE DADOS INCORRETO")))
            throw EvdErro(QStringLiteral("[setaTiposCamposPesquisa]: Tipo não configurado"));
        throw EvdErro(sql);
    }
    for (const QString& campo : Config.vdSearchFields) {
        QString nome = campo;
        int i = rec.indexOf(nome);
        if (i < 0) i = rec.indexOf(CampoSemApelido(nome));
        if (i < 0) throw EvdErro(QStringLiteral("Não encontrei o campo [") + campo + QLatin1Char(']'));
        // Stored under the configured name, even when the column was found by its short one,
        // because ExecutaLookup looks it up that way.
        m_tipos.insert(campo, QMetaType::Type(rec.field(i).metaType().id()));
    }
    // Set only after all fields were found. If an error interrupts the loop, the signature stays
    // empty and the next call reads the types again.
    m_assinaturaTipos = assinatura;
}

bool TvdSearch::abreCondicao(const QString& condicao) {
    m_query->Close();
    m_query->SQL() = MontaSQLPesquisa(Config, condicao);
    m_query->Open();
    return !m_query->IsEmpty();
}

// Only a TvdLabel or TvdStaticText whose buddy is this edit counts, as only those carry a gender;
// a plain QLabel is passed over. With no match the result is empty and the gender feminine.
QString TvdSearch::rotuloVinculado(bool& masculino) const {
    masculino = false;
    if (QWidget* janela = window()) {
        for (QLabel* l : janela->findChildren<QLabel*>()) {
            if (l->buddy() != this) continue;
            if (auto* a = qobject_cast<TvdLabel*>(l)) masculino = a->vdGenero == geMasculino;
            else if (auto* s = qobject_cast<TvdStaticText*>(l)) masculino = s->vdGenero == geMasculino;
            else continue;
            return l->text();
        }
    }
    return {};
}

// Takes over the query's current row. ExecutaLookup passes false because it has already fired
// vdBeforeLookup; the other callers pass true so that the event runs once.
void TvdSearch::escolhe(bool avisaAntes) {
    if (avisaAntes) disparaAntes();
    QStringList partes;
    for (const QString& campo : Config.vdTextFields) {
        QString nome = campo;
        if (m_query->IndiceCampo(nome) < 0) nome = CampoSemApelido(nome);
        if (m_query->IndiceCampo(nome) < 0) throw EvdErro(QStringLiteral("Não encontrei o campo [") + campo + QLatin1Char(']'));
        partes << m_query->FieldByName(nome).AsString().trimmed();
    }
    // Values "12" and "Parafuso" show as "12 - Parafuso". The shown text becomes the last one
    // found, so leaving the field does not search for the joined string.
    setText(partes.join(QStringLiteral(" - ")));
    m_ultimo = text().trimmed();
    disparaDepois();
}

// Lets the user pick one row of the open query and moves the query to it. The row starts at -1, so
// a cancelled dialog returns false.
bool TvdSearch::mostraListaSelecao() {
    int linha = -1;
    if (respostaLista()) {
        linha = respostaLista()(*m_query, Config);
    } else {
        TfvdFormSearch2002 lista(*m_query, Config, vdSearchFormCaption, nullptr);
        lista.btConfirmar->setText(m_textoConfirmar);
        lista.btConfirmar->setToolTip(m_hintConfirmar);
        lista.btCancelar->setText(m_textoCancelar);
        lista.btCancelar->setToolTip(m_hintCancelar);
        if (lista.exec() == QDialog::Accepted) linha = lista.LinhaEscolhida();
    }
    // Gives the focus back to the edit whether or not a row was chosen.
    if (isVisible()) setFocus(Qt::OtherFocusReason);
    return linha >= 0 && m_query->MoveTo(linha);
}

void TvdSearch::naoEncontrado(const QString& texto, bool comoErro) {
    if (isVisible()) setFocus(Qt::OtherFocusReason);
    bool mostra = true;
    if (vdOnLookupError) {
        // The handler runs before the edit is cleared, so it can still read the text. Setting
        // mostra to false suppresses the message, but the edit is cleared all the same.
        TMarcaEvento marca(m_emErro);
        vdOnLookupError(this, mostra);
    }
    Clear();
    if (!mostra) return;
    AtualizaHints();
    bool masculino = false;
    const QString rotulo = rotuloVinculado(masculino);
    const QString msg = MensagemNaoEncontrado(rotulo, masculino, texto);
    // A typed lookup raises the message as an error, while PesquisaCodigo shows it directly and
    // goes on to return -1.
    if (comoErro) throw EvdErro(msg);
    MensagemAtencao(msg);
}

// Returns 0 when a row was taken, the list was cancelled or there was nothing to search. It
// returns -1 only when nothing was found and the error handler silenced the message; otherwise the
// failure leaves as an exception.
int TvdSearch::ExecutaLookup(const QString& s) {
    TCursorEspera cursor;
    prepara();
    const QString t = s.trimmed();
    // The last text found belongs to the old set-up once another one is applied.
    if (!m_assinaturaTipos.isEmpty() && assinaturaTipos() != m_assinaturaTipos) m_ultimo.clear();
    // Unchanged text fires no events and runs no query. That includes an empty field that was
    // empty before.
    if (t == m_ultimo) return 0;
    disparaAntes();
    // Emptying the field counts as a change, so both events fire. The query is closed only after
    // vdAfterLookup has run.
    if (t.isEmpty()) {
        m_ultimo.clear();
        disparaDepois();
        m_query->Close();
        return 0;
    }
    carregaTipos();
    const TvdDBType banco = vdAplicacao.GetvdDBType();
    bool achou = false;
    // All fields are tried with the first form of condition before any is tried with the second.
    // The first condition that returns rows ends the search and leaves its result open, so the
    // order of vdSearchFields sets the priority.
    for (int passo = 0; passo < 2 && !achou; ++passo) {
        for (const QString& campo : Config.vdSearchFields) {
            if (!m_tipos.contains(campo)) continue;
            const QString condicao = CondicaoPesquisa(campo, m_tipos.value(campo), banco, t, passo == 1, Config.vdUseLikeOnSearch);
            // An empty condition must not go on to abreCondicao, since that is how AbrePesquisa
            // opens its unfiltered list.
            if (condicao.isEmpty()) continue;
            if (abreCondicao(condicao)) {
                achou = true;
                break;
            }
        }
    }
    if (!achou) {
        naoEncontrado(s, true);
        return -1;
    }
    bool escolhido = true;
    if (m_query->RecordCount() > 1) escolhido = mostraListaSelecao();
    else m_query->First();
    // On cancelling, the typed text and the last found text stay as they were, so leaving the
    // field again repeats the search.
    if (escolhido) escolhe(false);
    return 0;
}

void TvdSearch::AbrePesquisa() {
    if (!m_selecionar || !m_selecionar->isEnabled()) throw EAbortSilencioso();
    TCursorEspera cursor;
    prepara();
    QString chave;
    QStringList sqlAnterior;
    // Opening the full list overwrites the query, so the key and SQL of the current record are
    // kept in case the user cancels.
    if (m_query->Active() && !m_query->IsEmpty()) {
        chave = m_query->FindField(Config.vdPrimaryKeyName).AsString();
        sqlAnterior = m_query->SQL();
    }
    abreCondicao({});
    if (mostraListaSelecao()) {
        escolhe(true);
        return;
    }
    // With no earlier record there is nothing to restore.
    if (sqlAnterior.isEmpty()) return;
    try {
        m_query->Close();
        m_query->SQL() = sqlAnterior;
        m_query->Open();
        // Walks to the row with the saved key, compared as text. If that row no longer exists, the
        // loop ends after the last one.
        for (m_query->First(); !m_query->Eof(); m_query->Next())
            if (m_query->FindField(Config.vdPrimaryKeyName).AsString() == chave) break;
    } catch (const std::exception&) {
    }
}

// Finds a record by its numeric key and fires both events when one is taken. Empty input just
// closes the query and returns 0.
int TvdSearch::PesquisaCodigo(const QString& codigo) {
    TCursorEspera cursor;
    prepara();
    const QString t = codigo.trimmed();
    if (t.isEmpty()) {
        m_query->Close();
        return 0;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Text that is not a whole number, such as "12a", counts as not found without a query. The
    // number is written back from its parsed value, so " 0012 " searches for 12.
    const bool achou = ok && abreCondicao(ExigeIdentificadorSQL(Config.vdPrimaryKeyName) + QStringLiteral(" = ") + QString::number(n));
    if (!achou) {
        naoEncontrado(codigo, false);
        return -1;
    }
    bool escolhido = true;
    if (m_query->RecordCount() > 1) escolhido = mostraListaSelecao();
    else m_query->First();
    if (escolhido) escolhe(true);
    return 0;
}

TvdField TvdSearch::RetornaCampo(const QString& nome) {
    // With no text or no open row, the caller gets a field with a null value and need not test
    // first.
    if (text().isEmpty() || !m_query->Active() || m_query->IsEmpty()) return TvdField(nome, QVariant());
    return m_query->FindField(nome);
}

void TvdSearch::Clear() {
    clear();
    // Forgetting the last text lets the same text be searched again after a clear.
    m_ultimo.clear();
}

void TvdSearch::CadastraNovo() {
    // Insert reaches this method without the button, so a hidden or disabled button must block the
    // action here too.
    if (m_cadastrar->isHidden() || !m_cadastrar->isEnabled()) throw EAbortSilencioso();
    abreFormularioCadastro();
}

void TvdSearch::abreFormularioCadastro() {
    if (m_formName.isEmpty()) return;
    // The mapped name replaces the configured one for good, and the class looked up is that name
    // with a leading T.
    m_formName = RetornaNomeFormMapeado(m_formName);
    const QString classe = QStringLiteral("T") + m_formName;
    if (!TRegistroFormularios::Registrada(classe))
        throw EvdErro(QStringLiteral("Classe de Fomulário (T") + m_formName + QStringLiteral(") não registrada!"));
    // Without handlers of the caller's own, the form opens to include on this lookup's
    // connection and the code it saved comes back here.
    const auto preparaForm = [this](QWidget* f) {
        if (EventosCadastro.vdOnAfterCreateForm) EventosCadastro.vdOnAfterCreateForm(this, f);
        else TfvdFormConfirmarCancelarCad2002::PreparaInclusaoPelaPesquisa(f, m_query->Connection());
    };
    // A registration window already open comes forward instead of a second one.
    if (QWidget* aberto = TrazFilhoMDIParaFrente(classe)) {
        preparaForm(aberto);
        // The window already open is only prepared again: neither the before-show nor the
        // after-close handler runs for it.
        return;
    }
    QWidget* form = nullptr;
    try {
        form = TRegistroFormularios::Cria(classe, QApplication::activeWindow());
        // The form is still read after it closes and is deleted at the end of this method, so Qt
        // must not delete it on closing.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        if (auto* b = qobject_cast<TfvdFormBase2002*>(form)) b->GaranteCriacao();
        preparaForm(form);
    } catch (const EAbortSilencioso&) {
        delete form;
        throw;
    } catch (const std::exception& e) {
        delete form;
        GravaLogSQL(QStringLiteral("Cadastro pela pesquisa (") + m_formName + QStringLiteral("): ") + MensagemDaExcecao(e));
        throw EvdErro(QStringLiteral("Erro na criação do formulário (") + m_formName + QLatin1Char(')'));
    }
    // What fails while the form is open is the form's to show; the lookup still gets its answer.
    int resultado = mrAbort;
    // Only a QDialog is run; for another kind of widget the result handed on stays mrAbort.
    if (auto* d = qobject_cast<QDialog*>(form)) {
        if (EventosCadastro.vdOnBeforeShowForm) EventosCadastro.vdOnBeforeShowForm(this, form);
        resultado = d->exec();
    }
    try {
        if (EventosCadastro.vdOnAfterCloseForm) EventosCadastro.vdOnAfterCloseForm(this, form, resultado);
        else TfvdFormConfirmarCancelarCad2002::DevolveCodigoAPesquisa(this, form);
    } catch (...) {
        // The form is owned here through a raw pointer, so it is freed on the failure path before
        // the exception continues.
        delete form;
        throw;
    }
    delete form;
}

void TvdSearch::focusOutEvent(QFocusEvent* e) {
    TvdEdit::focusOutEvent(e);
    if (EmEvento()) return;
    // A message box, a menu or another window takes the focus only for a while, and a window
    // being closed takes it for good: neither is the user leaving the field, so no lookup.
    if (!SaidaDoCampo(e) || window()->testAttribute(Qt::WA_WState_Hidden)) return;
    // Moving to the register button is not leaving the field, so half-typed text is not searched
    // first.
    if (QApplication::focusWidget() == m_cadastrar) return;
    try {
        ExecutaLookup(text());
    } catch (const std::exception& erro) {
        TrataExcecaoControle(erro);
    }
}

void TvdSearch::keyReleaseEvent(QKeyEvent* e) {
    TvdEdit::keyReleaseEvent(e);
    // F5 and Insert do what the two buttons do and can raise the same errors, which are handled
    // before returning to Qt.
    try {
        if (e->key() == Qt::Key_F5) AbrePesquisa();
        else if (e->key() == Qt::Key_Insert) CadastraNovo();
    } catch (const std::exception& erro) {
        TrataExcecaoControle(erro);
    }
}
