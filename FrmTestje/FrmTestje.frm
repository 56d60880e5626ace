object FormMain: TFormMain
  Left = 2
  Top = 107
  BorderStyle = bsNone
  Caption = 'FormMain'
  ClientHeight = 804
  ClientWidth = 794
  Color = clSilver
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Sans Serif'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  Position = poDefault
  TransparentColorValue = clSilver
  WindowState = wsMaximized
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  PixelsPerInch = 96
  object Worm1: TWorm
    Left = 0
    Top = 0
    Width = 794
    Height = 804
    Align = alClient
    Size = 5000
    BackColor = clBlack
    PenColor = clSilver
    Transparent = True
    MutationProbability = 5
    MutationRange = 2
    MorphPercentage = 2
    DrawLines = False
    ExplicitLeft = 0
    ExplicitTop = 0
    ExplicitWidth = 794
    ExplicitHeight = 804
  end
  object Timer1: TTimer
    Interval = 1
    OnTimer = Timer1Timer
  end
end
