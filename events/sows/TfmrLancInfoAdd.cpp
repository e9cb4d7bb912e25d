/*
 * Records a dated free-text note on a sow, a boar or a lot. In a lot phase the kind selector is
 * hidden and the lookup searches lots; otherwise the selector decides which animal table the
 * lookup reads. An insertion sets up the lookup in PreparaTela, while an existing note waits for
 * PreencheCampos, which learns the kind from the stored row. GravaDados turns the kind back into
 * the matching key and writes the note.
 */
#include "events/sows/TfmrLancInfoAdd.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace {
// kAlturaTipo is both the room given to the kind selector and the distance the rows below move up
// when it is hidden, so the two must stay equal.
constexpr int kRotulo = 20, kCampo = 120, kLinha = 27, kAlturaTipo = 40;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 14;

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 95, kCampo);
}

// A null column comes back as an empty string, so PreencheCampos can test each code with isEmpty
// alone.
QString campo(TvdQuery& q, const char* nome) {
    const TvdField f = q.FieldByName(QString::fromLatin1(nome));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}
}  // namespace

TfmrLancInfoAdd::TfmrLancInfoAdd(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrLancInfoAdd"));
    setWindowTitle(QStringLiteral("Informações Adicionais"));
    QWidget* p = vdPanel1;
    raTipo = new TvdRadioGroup(p);
    raTipo->setObjectName(QStringLiteral("raTipo"));
    raTipo->SetColumns(2);
    raTipo->setGeometry(kRotulo, kTopo, 300, kAlturaTipo - 6);
    raTipo->OnClick = [this] { raTipoClick(); };

    int y = kTopo + kAlturaTipo;
    seAnimal = CriaControle<TvdSearch>(p, "seAnimal", 180);
    seAnimal->setToolTip(Traduz(QStringLiteral("Informe a identificação do animal (matriz ou reprodutor)")));
    stId1 = rotulo(p, "stId1", QStringLiteral("&Fêmea"), seAnimal, y);
    stId1->vdGenero = geFeminino;
    stId1->SetvdRequiredField(true);

    daOcorrencia = CriaControle<TvdDate>(p, "daOcorrencia", 100);
    daOcorrencia->setToolTip(Traduz(QStringLiteral("Informe a data da ocorrência")));
    // The row advances inside the call: the animal is at y, the date at y + 27 and the note at y +
    // 54.
    stdaOcorrencia = rotulo(p, "stdaOcorrencia", QStringLiteral("&Data"), daOcorrencia, y += kLinha);
    stdaOcorrencia->vdGenero = geFeminino;
    stdaOcorrencia->SetvdRequiredField(true);

    memoInfo = new TvdMemo(p);
    memoInfo->setObjectName(QStringLiteral("memoInfo"));
    memoInfo->resize(320, 80);
    memoInfo->setToolTip(Traduz(QStringLiteral("Informe as observações")));
    memoInfo->installEventFilter(this);
    stInfo = rotulo(p, "stInfo", QStringLiteral("&Informação"), memoInfo, y += kLinha);
    stInfo->vdGenero = geFeminino;
    stInfo->SetvdRequiredField(true);
    // a note longer than the column cannot be typed or pasted
    connect(memoInfo, &QPlainTextEdit::textChanged, this, [this] {
        // The text is cut from the end, so a paste in the middle pushes out the tail. Replacing
        // the text would fire textChanged again, hence the blocker, and it sends the cursor to the
        // start, hence the move back to the end.
        const QString t = memoInfo->toPlainText();
        if (t.size() <= TamanhoInformacao) return;
        QSignalBlocker bloqueio(memoInfo);
        memoInfo->setPlainText(t.left(TamanhoInformacao));
        memoInfo->moveCursor(QTextCursor::End);
    });
    resize(480, y + 80 + 80);
    PrimeiroControle = seAnimal;
}

bool TfmrLancInfoAdd::eventFilter(QObject* o, QEvent* e) {
    // Enter in the note goes on to the confirm button (Shift+Enter still breaks the line)
    if (o == memoInfo && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            if (btConfirmar) btConfirmar->setFocus(Qt::TabFocusReason);
            // Returning true consumes the key, so the memo does not add a line break as the focus
            // leaves.
            return true;
        }
    }
    return TfmrFormConfirmarCancelarCadFase::eventFilter(o, e);
}

void TfmrLancInfoAdd::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrInfoAdicional"));
    SetCampoChave(QStringLiteral("cdInfoAdicional"));
    ControleChave = nullptr;
}

QChar TfmrLancInfoAdd::TipoAnimal() const {
    // PreparaTela hides the selector in a lot phase, and that hidden state is what marks the note
    // as a lot's. isHidden is used because isVisible would also be false before the form is shown.
    if (raTipo->isHidden()) return QLatin1Char('L');
    return raTipo->ItemIndex() == 1 ? QLatin1Char('M') : QLatin1Char('F');
}

void TfmrLancInfoAdd::raTipoClick() {
    const bool insercao = Operacao() == QLatin1Char('I');
    // The choice is dropped because a code from one table means nothing in the other.
    seAnimal->Clear();
    TPresetPesquisa p;
    if (raTipo->ItemIndex() == 1) {
        p.vdTableName = QStringLiteral("emrReprodutor");
        p.vdPrimaryKeyName = QStringLiteral("Rep.cdReprodutor");
        ConfiguraPesquisaAnimal(p, false);
        p.colunas << TColunaPesquisa{QStringLiteral("Semen"), Traduz(QStringLiteral("Sêmen?")), 60};
        p.vdSearchFormCaption = TraduzSemAtalho(ContextoGranja.Termo(3).plural);
        AplicaPresetPesquisa(seAnimal, p);
        TFiltroReprodutores filtro;
        // The situation filter applies to insertions only, so a note already stored can still find
        // its boar after the situation changes; the sow branch does the same.
        if (insercao) filtro.situacoes = QStringLiteral("A");
        filtro.ordem = 2;
        mrSQLFirebird.RetornaReprodutores(seAnimal->Config.vdSQL, filtro);
        stId1->setText(QStringLiteral("&") + Traduz(ContextoGranja.TermoReprodutor()));
        stId1->vdGenero = geMasculino;
    } else {
        p.vdTableName = QStringLiteral("emrMatriz");
        ConfiguraPesquisaMatriz(p, TraduzSemAtalho(QStringLiteral("Fêmeas")), {}, false,
                                {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                                 QStringLiteral("EstadoReprodutivo;") + Traduz(QStringLiteral("Estado Reprod.")) + QStringLiteral(";100")});
        p.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
        AplicaPresetPesquisa(seAnimal, p);
        TmrCustomSQL::TFiltroMatrizesSelecao filtro;
        filtro.marras = true;  // gilts get notes too
        if (insercao) filtro.situacoes = QStringLiteral("A");
        filtro.ordem = QStringLiteral("M.Id1");
        mrSQLFirebird.RetornaMatrizesSelecao(seAnimal->Config.vdSQL, filtro);
        stId1->setText(Traduz(QStringLiteral("&Fêmea")));
        stId1->vdGenero = geFeminino;
    }
}

void TfmrLancInfoAdd::ConfiguraPesquisaLoteInfo() {
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrLote");
    p.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("nmLote")};
    p.colunas = {TColunaPesquisa{QStringLiteral("nmLote"), Traduz(QStringLiteral("Lote")), 150}};
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Lote"));
    AplicaPresetPesquisa(seAnimal, p);
    const QString fase = QString::number(cdFase);
    if (Operacao() == QLatin1Char('I')) {
        // Phase 9 gives true and phase 7 gives false whatever the farm's setting; any other phase
        // gives true only when flHospital is "V".
        const bool hospital = cdFase == 9 || (cdFase != 7 && ContextoGranja.flHospital == QLatin1String("V"));
        mrSQLFirebird.RetornaSaldoLote(seAnimal->Config.vdSQL, {}, {}, fase, fase + QStringLiteral(",H"), fase, hospital, 0);
    } else {
        // The query is limited to the lot of the stored note. Until PreencheCampos supplies it,
        // "-1" is passed so that the filter is not empty.
        mrSQLFirebird.RetornaSaldoLote(seAnimal->Config.vdSQL, {}, m_cdLoteRegistro.isEmpty() ? QStringLiteral("-1") : m_cdLoteRegistro,
                                       fase, {}, {}, true, 0);
    }
    stId1->setText(Traduz(QStringLiteral("&Lote")));
    stId1->vdGenero = geMasculino;
    // In phase 9 a new note can only go to the farm's hospital lot, so it is chosen and locked.
    // The search by code needs the query set above.
    if (cdFase == 9 && Operacao() == QLatin1Char('I')) {
        seAnimal->PesquisaCodigo(QString::number(LoteHospitalDaGranja(vdAplicacao.GetEmpresa().toLongLong())));
        seAnimal->setEnabled(false);
    }
}

void TfmrLancInfoAdd::PreparaTela() {
    GaranteCriacao();
    seAnimal->SetvdConnection(Ciclo.Conexao());
    if (faseDeLote()) {
        raTipo->hide();
        // The flag keeps a second preparation of the same form from moving the rows and shrinking
        // the window again.
        if (!m_encolhido) {
            // the rows below the kind move up into its place
            m_encolhido = true;
            // Only direct children are moved, since nested widgets follow their parents. The
            // animal field goes from kTopo + 40 to kTopo, the place the selector had.
            for (QWidget* w : vdPanel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w != raTipo && w->y() > raTipo->y()) w->move(w->x(), w->y() - kAlturaTipo);
            resize(width(), height() - kAlturaTipo);
        }
    } else {
        raTipo->SetItems({Traduz(QStringLiteral("&Fêmea")), QStringLiteral("&") + Traduz(ContextoGranja.TermoReprodutor())});
    }
    // Other operations do not know the kind yet, so their lookup is set up in PreencheCampos.
    if (Operacao() == QLatin1Char('I')) {
        if (faseDeLote()) {
            ConfiguraPesquisaLoteInfo();
        } else {
            raTipo->SetItemIndex(0);
            // Called outright so that the lookup is ready whether or not setting the index fires
            // the click.
            raTipoClick();
        }
    }
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
}

void TfmrLancInfoAdd::PreencheCampos() {
    TfmrFormConfirmarCancelarCadFase::PreencheCampos();
    const QString chave = PegaValorChave();
    if (chave.isEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrInfoAdicional WHERE cdInfoAdicional = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    if (q.IsEmpty()) return;
    const QString matriz = campo(q, "cdMatriz"), reprodutor = campo(q, "cdReprodutor"), lote = campo(q, "cdLote");
    if (!matriz.isEmpty() || !reprodutor.isEmpty()) {
        // The filled code tells the kind, the sow's being tested first. With cdMatriz empty and
        // cdReprodutor 15, index 1 is selected and 15 is searched; with both empty the note is
        // treated as a lot's.
        raTipo->SetItemIndex(matriz.isEmpty() ? 1 : 0);
        // This must come before the search by code, because it clears the field and points the
        // lookup at the right table.
        raTipoClick();
        seAnimal->PesquisaCodigo(matriz.isEmpty() ? reprodutor : matriz);
    } else {
        // Stored first because ConfiguraPesquisaLoteInfo builds its query from it.
        m_cdLoteRegistro = lote;
        ConfiguraPesquisaLoteInfo();
        if (!lote.isEmpty()) seAnimal->PesquisaCodigo(lote);
    }
    if (!q.FieldByName(QStringLiteral("dtInfoAdicional")).IsNull())
        daOcorrencia->SetData(q.FieldByName(QStringLiteral("dtInfoAdicional")).AsDate());
    memoInfo->setPlainText(q.FieldByName(QStringLiteral("informacao")).AsString());
    // a note stays on its animal
    seAnimal->setEnabled(false);
    // With the kind and the animal locked, GravaDados can leave the animal out when it changes a
    // note.
    raTipo->setEnabled(false);
}

void TfmrLancInfoAdd::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    const bool insercao = Operacao() == QLatin1Char('I');
    const QChar tipo = TipoAnimal();
    // The lookup returns its code under the key column of the table it searched, so the name has
    // to follow the kind: F reads cdMatriz, M reads cdReprodutor and L reads cdLote.
    const char* chave = tipo == QLatin1Char('F') ? "cdMatriz" : tipo == QLatin1Char('M') ? "cdReprodutor" : "cdLote";
    const QString animal = insercao ? CodigoEscolhido(seAnimal, chave) : QString();
    // An insertion takes its key from Codigo() and sends the chosen animal. Any other operation is
    // written as "A", with the key of the open record and an empty animal.
    mrSQLFirebird.GravaInformacaoAdicional(qyGeral(), insercao ? QLatin1Char('I') : QLatin1Char('A'), daOcorrencia->GetData(),
                                           insercao ? Codigo() : PegaValorChave(), tipo, animal, memoInfo->toPlainText(),
                                           QString::number(cdFase));
}
