#!/usr/bin/env python3
"""Writes the report centre's templates of the boar productivity, gilt map, body condition,
first-parity performance, lots on the farm and hospital card into share/reports (run from the
repository's root; the files are kept in git)."""
import modelos_comum as comum
from modelos_comum import calculo, linha

rotulo, campo = comum.com_altura(4.5)


def tpl(nome, titulo, cols, arquivo, extra_det=None, subs=None, paisagem=True, ajusta=None, extra_sum=None):
    larg = 277 if paisagem else 190
    cab=comum.cabecalho_lista(larg,titulo=titulo)
    det=[]
    x=0.0
    for c in cols:
        rot,col,w=c[0],c[1],c[2]
        fmt=c[3] if len(c)>3 else None
        al="esquerda" if (fmt is None or fmt.startswith("dd")) else "direita"
        cab.append(rotulo("lb"+col,rot,round(x,1),23,w,alinhamento=al,fonte={"negrito":True}))
        d=campo("db"+col,col,round(x,1),0,w,alinhamento=al)
        if len(c)>4: d["aoImprimir"]=c[4]
        # the window binds the lot link by its name: a click opens the lot's card
        if len(c)>4 and c[4]=="LinkLotePrint": d["nome"]="LinkLote"
        if fmt: d["formato"]=fmt
        det.append(d)
        x+=w+1
    if extra_det: det+=extra_det
    altura_cab=(ajusta(cab, det) if ajusta else None) or 28
    bandas={"cabecalho":{"nome":"BandaCabecalho","altura":altura_cab,"componentes":cab},
            "detalhe":{"nome":"BandaDetalhe","altura":4.5,"componentes":det},
            "sumario":{"nome":"BandaSumario","altura":8 + (len(subs)*12 if subs else 0),"componentes":[
                linha("lnSumario",0,1,larg),
                rotulo("lbTotalGeral","Total:",larg-80,2.5,50,alinhamento="direita",fonte={"negrito":True}),
                calculo("TotalGeral",None,larg-28,2.5,28,4.5,"contagem",alinhamento="direita",fonte={"negrito":True})] + (extra_sum or []) + (subs or [])},
            "rodape":{"nome":"BandaRodape","altura":8,"componentes":[]}}
    d={"formato":"mirel-relatorio","versao":1,"nome":nome,"pagina":{"papel":"A4","orientacao":"paisagem" if paisagem else "retrato","margens":{"esquerda":10,"direita":10,"topo":8,"base":8}},
       "dados":"ppGeral","fonte":{"nome":"Arial","tamanho":8},"bandas":bandas}
    comum.grava(arquivo,d,recuo=1)
def primiparas(cab, det):
    por_campo={c["campo"]:c for c in det}
    por_rotulo={c["nome"]:c for c in cab}
    # a second caption row: the data's captions above the columns' own words
    for c in cab:
        if c["nome"].startswith("lb"): c["topo"]=27
    por_campo["IntervaloCoberturaMatriz"].update(nome="ppDBIntervaloEntradaCobertura",aoImprimir="ppDBIntervaloEntradaCoberturaPrint")
    eventos={1:"ppDBNmCampo1Print",4:"ppDBLeitaoBaixaViabilidadePrint"}
    for n in (1,2,3,4):
        valor=por_campo["Campo%d"%n]
        valor.update(nome="ppDBCampo%d"%n,alinhamento="direita")
        rot=por_rotulo["lbCampo%d"%n]
        # the data's caption above the column's own word (the weighings: covering, farrowing, weaning)
        caption=campo("ppDBNmCampo%d"%n,"nmCampo%d"%n,rot["esquerda"],23,rot["largura"],4,alinhamento="direita",
                      fonte={"negrito":True,"tamanho":7})
        if n in eventos: caption["aoImprimir"]=eventos[n]
        cab.append(caption)
        if n==4: cab.remove(rot)
        else: rot.update(alinhamento="direita")
        det.append(comum.vertical("ppLineLeitaoBaixaViabilidade" if n==4 else "ppLinePeso%d"%n,
                                  round(valor["esquerda"]-0.5,1),0,4.5,cor="#808080",espessura=0.1))
    return 32
D="dd/MM/yyyy"
tpl("Produtividade do Reprodutor","Produtividade do Reprodutor",[
 ("Reprodutor","Reprod",40),("Idade","Idade",14,"0"),("Monta","Monta",26),("Coberturas","Coberturas",20,"0"),
 ("Rep. Cio","RepeticaoCio",18,"0"),("% Rep. Cio","PercRepCio",20,"0.00"),("Partos","Partos",16,"0"),
 ("Nasc. Totais","NascTotais",22,"0.00"),("Vivos","Vivos",18,"0.00"),("Natimortos","Natimortos",20,"0.00"),
 ("Mumificados","Mumificados",22,"0.00"),("Mortos Nasc.","MortosAoNascer",22,"0.00"),("Montas/Cob.","MontasPorCobertura",20,"0.00")],
 "mrAnaliseProdutividadeReprodutor.rtm")
tpl("Mapa de Marrãs","Mapa de Marrãs",[
 ("Semana","SemanaAno",12,"0"),("Tipo","TipoSemana",16),("Matriz","id1",16),("Entrada","dtEntrada",17,D),("Nascimento","dtNascimento",17,D),
 ("Id. Ent.","IdadeEntrada",12,"0"),("1º Cio","Data1Cio",17,D),("Id. 1º Cio","Idade1Cio",14,"0"),("2º Cio","Data2Cio",17,D),
 ("3º Cio","Data3Cio",17,D),("Cobertura","dtCobertura",17,D),("Id. Cob.","IdadeCobertura",12,"0"),
 ("Ent./Cob.","IntervaloEntradaCobertura",14,"0"),("Nasc. Tot.","nuTotalNascidos",14,"0"),("Vivos","nuVivo",10,"0"),("Desm.","nuDesmamado",10,"0")],
 "mrMapaDeMarra.rtm")
tpl("Variação Corporal","Variação Corporal",[
 ("Matriz","IDMatriz",24),("Raça","nmRaca",32),("Ciclo","CicloMatriz",14),("Cobertura","dtCobertura",18,D),("Peso Cob.","PesoMatrizCob",18,"#,##0.00"),
 ("Peso Parto","PesoMatrizParto",18,"#,##0.00"),("Var. Parto %","VariacaoParto",20,"#,##0.00"),("Peso Desm.","PesoMatrizDesm",18,"#,##0.00"),
 ("Var. Desm. %","VariacaoDesmame",20,"#,##0.00"),("Vivos","nuVivo",12,"0"),("Desmam.","nuDesmamados",14,"0"),("IDC","IDC",10,"0"),("IDP","IDP",10,"0")],
 "mrVariacaoCorporal.rtm")
# First-parity performance. The weight and low-viability columns are captioned from the data
# (nmCampo1..nmCampo4, empty when the farm does not record them): the window shows the lines
# beside those columns only when their caption shows; a covering before the entry ("n *") shows the note.
PESO="#,##0.00"
tpl("Desempenho de Primíparas","Desempenho de Primíparas",[
 ("Matriz","IDMatriz",14),("Entrada","dtEntrada",15,D),("Id. Ent.","IdadeEntradaMatriz",10,"0"),("Peso Ent.","PesoEntrada",13,PESO),
 ("Cobertura","dtCobertura",15,D),("Ent./Cob.","IntervaloCoberturaMatriz",13,""),("Id. Cob.","IdadeCoberturaMatriz",11,"0"),
 ("Cob.","Campo1",14,""),("Parto","dtInicioParto",15,D),("Gest.","diasDeGestacao",8,"0"),("Parto","Campo2",14,""),
 ("Vivos","nuVivo",8,"0"),("N. Tot.","NascidosTotal",12,"0"),("","Campo4",13,""),("Peso Nasc.","PesoMedioNascimento",17,PESO),
 ("Lact.","DiasDeLactacao",8,"0"),("Desm.","Campo3",14,""),("Desmame","dtDesmame",15,D),("Desmam.","nuDesmamado",13,"0"),
 ("Peso Desm.","PesoLeitaoDesmame",16,PESO)],
 "mrDesempenhoPrimiparas.rtm",
 extra_sum=[{"tipo":"rotulo","nome":"ppLabelInformativo","texto":"* Cobertura anterior à data de entrada da matriz","visivel":False,
             "esquerda":0,"topo":2.5,"largura":120,"altura":4.5,"fonte":{"italico":True}}],
 ajusta=lambda cab, det: primiparas(cab, det))
base=[("Lote","Lote",40,None,"LinkLotePrint"),("Fase","nmFase",30),("Entrada","DataEntrada",20,D),("Idade","IdadeAtual",14,"0"),("Entradas","TotalEntradas",18,"0"),("Prev. Saída","PrevisaoSaida",20,None,"eventoMostraPrevisaoSaida")]
tpl("Lotes na granja","Lotes na granja",base+[("Saídas","TotalSaidas",18,"0"),("Saldo","Saldo",16,"0")],"mrLotesFase.rtm")
tpl("Lotes na granja","Lotes na granja",base+[("Saídas","TotalSaidas",18,"0"),("Saldo","Saldo",16,"0"),("Parceiro","nmParceiro",40)],"mrLotesFaseT.rtm")
tpl("Lotes na granja","Lotes na granja",base+[("Mortes","SaiMorte",16,"0"),("Vendas","SaiVenda",16,"0"),("Outras","TotalOutrasSaidas",16,"0"),
  ("Saídas","TotalSaidas",16,"0"),("Saldo","Saldo",16,"0"),("Peso Ent.","PesoEntrada",18,"#,##0.00"),("Idade Ent.","IdadeEntrada",16,"0")],"mrLotesFaseCompleto.rtm")
tpl("Lotes na granja","Lotes na granja",[("Lote","Lote",50,None,"LinkLotePrint"),("Fase","nmFase",40),("Saldo","Saldo",20,"0")],"mrLotesFaseSaldo.rtm")
tpl("Lotes na granja","Lotes na granja",[("Lote","Lote",40,None,"LinkLotePrint"),("Fase","nmFase",30),("Localização","nmLocalizacao",60),("Idade","IdadeAtual",14,"0"),("Saldo","Saldo",16,"0")],"mrLotesFaseLocalizacao.rtm")
# The hospital card's sections below its figures, each over the data set its type fills (the
# others come empty and print nothing): the lot's movements (complete), its stock movement
# (movement), the consumptions of both, and the additional information when asked for. Each
# section's rule spans the section's width (eventoTamanhoColunaPrint).
def secao(nome, dados, titulo, cols, topo, larg=277):
    cab=[rotulo("lbSecao"+nome,titulo,0,1,larg,fonte={"negrito":True,"tamanho":9}),
         linha("lnSecao"+nome,0,6,larg,aoImprimir="eventoTamanhoColunaPrint")]
    det=[]
    x=0.0
    for rot,col,w,*fmt in cols:
        al="esquerda" if (not fmt or fmt[0].startswith("dd")) else "direita"
        cab.append(rotulo("lbCol"+nome+col,rot,round(x,1),6.5,w,alinhamento=al,fonte={"negrito":True}))
        d=campo("ppDB"+nome+col,col,round(x,1),0,w,alinhamento=al)
        if fmt and fmt[0]: d["formato"]=fmt[0]
        det.append(d)
        x+=w+1
    return {"tipo":"subrelatorio","nome":"Sub"+nome,"dados":dados,"esquerda":0,"topo":topo,"largura":larg,
            "bandas":{"cabecalho":{"nome":"BandaCab"+nome,"altura":11.5,"componentes":cab},"detalhe":{"nome":"BandaDet"+nome,"altura":4.5,"componentes":det}}}
tpl("Ficha do Hospital","Ficha do Hospital",[("Saldo Inicial","SaldoInicial",22,"0"),("Entradas","Entrada1",18,"0"),("Venda Normal","Saida1",22,"0"),
  ("Venda Desc.","Saida2",22,"0"),("Outras saídas","Saida3",22,"0"),("Mortes","Saida4",22,""),("Saldo Final","SaldoFinal",22,"0"),("Dias","DiasFase",14,"0")],"mrFichaHospital.rtm",
  subs=[secao("Movimentos","ppAux3","Movimentação do lote",[("Data","dtMovimentacao",20,D),("Operação","TipoOperacao",50),("Matriz","Matriz",24),
           ("Quant.","Quantidade",16,"0"),("Idade","Idade",14,"0"),("Peso total","PesoTotal",20,"#,##0.00"),("Peso méd.","PesoLeitao",18,"#,##0.00"),
           ("Origem / destino","nmEntidade",60)],9),
        secao("Estoque","ppAux6","Movimentação de estoque do lote",[("Data","dtMovimentacao",20,D),("Fase","Fase",28),("Evento","evento",60),
           ("Quant.","qtAnimais",18,"0"),("Estoque","qtEstoque",18,"0"),("Relação","relacao",40)],11),
        secao("Detalhe","ppAux2","Consumos e despesas",[("Tipo","Tipo",36),("Data","Data",20,D),("Produto / conta","vlCampo1",70),
           ("Quantidade","vlCampo2",22,""),("Idade","Idade",14,"0")],13),
        secao("InfoAdicional","ppAux5","Informações adicionais",[("Data","dtInfoAdd",24,D),("Informação","informacao",200)],15)])
